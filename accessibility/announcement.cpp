// SPDX-License-Identifier: MIT
// Words spoken to a screen reader without moving the focus.
#include "accessibility.h"
#include "internal.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace accessibility {

// The status line the spoken words come from, and the words: widgets of no size, so that a screen
// reader finds them in the window while nothing shows.
class AnnouncementArea final : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

class Announcement final : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

namespace {

// The status line of window, made the first time it speaks.
AnnouncementArea* areaOf(QWidget* window) {
    if (auto* area = window->findChild<AnnouncementArea*>(QString(), Qt::FindDirectChildrenOnly))
        return area;
    auto* area = new AnnouncementArea(window);
    area->setObjectName(QStringLiteral("AnnouncementArea"));
    area->setGeometry(0, 0, 0, 0);
    area->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* speaker = new Announcement(area);
    speaker->setObjectName(QStringLiteral("Announcement"));
    speaker->setGeometry(0, 0, 0, 0);
    speaker->hide(); // shown only to speak
    area->show();
    return area;
}

} // namespace

void announce(const QWidget* from, const QString& words) {
    if (!from || words.isEmpty() || !QAccessible::isActive())
        return;
    auto* spoken = areaOf(from->window())->findChild<Announcement*>();
    // A notification becoming visible is spoken by a screen reader wherever the focus is.
    spoken->hide();
    spoken->setAccessibleName(words);
    spoken->show();
}

void announceLines(const QWidget* from, const QStringList& lines) {
    QStringList spoken;
    for (const QString& line : lines)
        if (!line.isEmpty())
            spoken << line;
    announce(from, spoken.join(QStringLiteral(". ")));
}

// The factory knows these two by their class names.
QAccessibleInterface* announcementAreaInterface(QWidget* widget) {
    return new QAccessibleWidget(widget, QAccessible::StatusBar);
}

QAccessibleInterface* announcementInterface(QWidget* widget) {
    return new QAccessibleWidget(widget, QAccessible::Notification);
}

} // namespace accessibility

#include "announcement.moc"
