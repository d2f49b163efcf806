// SPDX-License-Identifier: MIT
#pragma once

// Qt's own words (its dialogs, the context menus of text fields, standard buttons) in the language
// of our interface.
namespace platform {

// Russian from Qt's installed translation (qtbase_ru.qm) unless english, else Qt's own English.
// Where that translation is not installed, Qt's words stay English.
void setQtLanguage(bool english);

} // namespace platform
