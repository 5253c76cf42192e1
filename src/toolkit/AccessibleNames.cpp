#include "toolkit/AccessibleNames.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>

namespace vantrel {

namespace {

const char* const CaptionProperty = "vantrelCaption";

// A label showing a value: named by its caption and the value, its value the text alone.
class CaptionedValue final : public QAccessibleWidget {
  public:
    explicit CaptionedValue(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        const auto* label = static_cast<const QLabel*>(widget());
        switch (kind) {
        case QAccessible::Name: {
            const auto* caption = label->property(CaptionProperty).value<QObject*>();
            const QString name = spokenCaption(qobject_cast<const QWidget*>(caption));
            const QString value = label->text();
            return value.isEmpty() ? name : name + QStringLiteral(": ") + value;
        }
        case QAccessible::Value:
            return label->text();
        default:
            return QAccessibleWidget::text(kind);
        }
    }
};

// A combo box named by its own accessible name or, failing that, by the label it is the buddy
// of; what is chosen in it is its value. Its list of items opens with the menu action.
class NamedCombo final : public QAccessibleWidget {
  public:
    explicit NamedCombo(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            return nameOf(combo());
        case QAccessible::Value:
            return combo()->currentText();
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == combo()->view() ? 0 : -1;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction())
            combo()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

  private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }

    static QString nameOf(const QComboBox* box) {
        if (!box->accessibleName().isEmpty())
            return box->accessibleName();
        const QWidget* parent = box->parentWidget();
        if (parent == nullptr)
            return {};
        for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (label->buddy() == box)
                return spokenCaption(label);
        }
        return {};
    }
};

QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("QLabel") && object->property(CaptionProperty).isValid())
        return new CaptionedValue(static_cast<QLabel*>(object));
    if (className == QLatin1String("QComboBox"))
        return new NamedCombo(static_cast<QComboBox*>(object));
    return nullptr;
}

} // namespace

QString spokenCaption(const QWidget* caption) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(caption))
        text = label->text();
    else if (const auto* frame = qobject_cast<const QGroupBox*>(caption))
        text = frame->title();
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    // A printed page leads from a caption to its value with dashes: "Make:-----".
    static const QRegularExpression closing(QStringLiteral("\\s*:[\\s-]*$"));
    text.remove(closing);
    return text.trimmed();
}

void installAccessibleNames() {
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    (void)installed;
}

void captionValue(QLabel* value, QWidget* caption) {
    installAccessibleNames();
    value->setProperty(CaptionProperty, QVariant::fromValue<QObject*>(caption));
    // Setting the label's text may already have made it the plain interface of a label.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(value);
    if (made != nullptr && dynamic_cast<CaptionedValue*>(made) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace vantrel
