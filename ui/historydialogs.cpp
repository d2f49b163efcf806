// SPDX-License-Identifier: MIT
#include "historydialogs.h"

#include "texts.h"
#include "windowing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// QFileDialog keeps the folders it visited in the user's Qt settings when it closes. The program keeps
// nothing between runs, so while one lives, user settings go to a folder of its own, removed after.
class PrivateUserSettings {
public:
    PrivateUserSettings() {
        // Nothing can be made below a device, should no temporary folder be had.
        point(m_folder.isValid() ? m_folder.path() : QStringLiteral("/dev/null"));
    }
    ~PrivateUserSettings() { point(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)); }
    PrivateUserSettings(const PrivateUserSettings&) = delete;
    PrivateUserSettings& operator=(const PrivateUserSettings&) = delete;

private:
    static void point(const QString& folder) {
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, folder);
    }

    QTemporaryDir m_folder;
};

} // namespace

HistoryDialogs realHistoryDialogs() {
    HistoryDialogs dialogs;
    dialogs.askSavePath = [](QWidget* parent) -> std::optional<QString> {
        const PrivateUserSettings settings; // outlives the dialog, which writes as it goes
        QFileDialog dialog(parent);
        dialog.setObjectName(QStringLiteral("SaveDialog1"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // The path as typed, links and all: the writer follows a link only where it may.
        dialog.setOption(QFileDialog::DontResolveSymlinks);
        dialog.setDirectory(QDir::homePath());
        dialog.setNameFilters(
            {texts::fixed(texts::Text::AllFilesFilter), texts::fixed(texts::Text::TextFilesFilter)});
        dialog.selectFile(texts::fixed(texts::Text::SaveFileName));
        if (windowing::execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    };
    dialogs.askFont = [](QWidget* parent, const QFont& initial) -> std::optional<QFont> {
        // The dialog lists real families and styles only and would not find "MS Sans Serif" or the
        // other fallbacks, nor a style named in the interface language ("Обычный" for "Regular"),
        // and would then select the first style listed; start it from what the history shows.
        QFont start = initial;
        const QFontInfo shown(initial);
        start.setFamily(shown.family());
        start.setStyleName(shown.styleName());
        QFontDialog dialog(start, parent);
        dialog.setObjectName(QStringLiteral("FontDialog1"));
        if (windowing::execModal(dialog) != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedFont();
    };
    dialogs.askPrinter = [](QWidget* parent, QPrinter& printer) {
        // The platform's print dialog, which on Linux also prints to a PDF file. The history is
        // printed whole: no page range, no selection.
        QPrintDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral("PrintDialog1"));
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
                          QAbstractPrintDialog::PrintShowPageSize);
        return windowing::execModal(dialog) == QDialog::Accepted;
    };
    return dialogs;
}

void showSaveNote(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, texts::fixed(texts::Text::InformationTitle), text,
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    windowing::execModal(box);
}

SaveWaitBox::~SaveWaitBox() {
    if (!m_box)
        return;
    m_box->disconnect(); // closed by the save's end, not given up
    delete m_box;
    // Shown without a loop of its own: activation goes back as after a modal dialog, for where no
    // window manager hands it back.
    m_parent->window()->activateWindow();
}

save::Waiting SaveWaitBox::waiting() {
    return [this](std::chrono::milliseconds waited) { return this->waited(waited); };
}

bool SaveWaitBox::waited(std::chrono::milliseconds waited) {
    using namespace std::chrono_literals;
    if (waited >= 100ms && !m_box && !m_cancelled) {
        m_box = new QMessageBox(QMessageBox::Information, texts::fixed(texts::Text::InformationTitle),
                                texts::fixed(texts::Text::SaveWaiting), QMessageBox::NoButton, m_parent);
        m_box->setTextFormat(Qt::PlainText);
        m_box->addButton(texts::text(texts::Text::SaveWaitingCancel, m_language), QMessageBox::RejectRole);
        m_box->setWindowModality(Qt::ApplicationModal);
        QObject::connect(m_box, &QMessageBox::finished, m_box, [this]() { m_cancelled = true; });
        m_box->show();
    }
    // Until the box is up, nothing the user does reaches the window: no second save starts.
    QCoreApplication::processEvents(m_box ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return !m_cancelled;
}
