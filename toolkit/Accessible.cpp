/*
 * Gives a screen reader its view of two widgets: a factory picks the accessible interface by class
 * name, and the announcer raises a show event whenever it has new words. Words are said at once or
 * after a pause; both ways end in Say.
 */
#include "toolkit/Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace zu {
namespace {

// Counted from the last words: "1" at 0 ms and "12" at 300 ms give only "12", at 1000 ms.
constexpr int kSettleMs = 700;

class AnnouncementInterface : public QAccessibleWidget {
public:
    explicit AnnouncementInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        // Read from the label at each query, so the name is the latest words.
        if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* Interfaces(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (className == QLatin1String("zu::Announcer")) return new AnnouncementInterface(w);
    // The plane is a picture described in words, not an empty panel.
    if (className == QLatin1String("zu::Pict")) return new QAccessibleWidget(w, QAccessible::Graphic);
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = (QAccessible::installFactory(Interfaces), true);
    (void)installed;
}

Announcer::Announcer(QWidget* parent) : QLabel(parent) {
    InstallAccessibility();
    setObjectName("Announcer");
    hide();
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, [this] { Say(pending_); });
}

void Announcer::Say(const QString& words) {
    // Words still waiting are dropped, even by an empty text, so that older words never follow
    // newer ones.
    settle_.stop();
    if (words.isEmpty()) return;
    setText(words);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void Announcer::SayOnceSettled(const QString& words) {
    pending_ = words;
    settle_.start();
}

}  // namespace zu
