// SPDX-License-Identifier: MIT
#pragma once

// The interface language: Russian at start. The main window holds it and switches it with its language
// buttons; every window takes its words for it from the text table (texts.h).
enum class Language { Russian, English };
