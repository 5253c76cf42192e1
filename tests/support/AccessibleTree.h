#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace vantrel::test {

// One node of a window's accessibility tree as a screen reader meets it.
struct AccessibleNode {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString value;
    QString objectName; // of the widget behind the node
    bool chart = false;
};

// The nodes of `window`'s accessibility tree, depth first; the rows and cells inside lists,
// tables and combo boxes are left out.
std::vector<AccessibleNode> accessibleNodes(QWidget* window);

// What a screen reader would stumble on in `window`, one line each: a text box, value, combo box,
// list, table, chart or button without a name, or one whose name is only its value.
QStringList unnamedNodes(QWidget* window);

// The name the node of the widget named `objectName` in `window` speaks, or "(missing)".
QString accessibleNameOf(QWidget* window, const QString& objectName);

} // namespace vantrel::test
