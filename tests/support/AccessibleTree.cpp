/*
 * Walks a window's accessibility tree depth first into a flat list of nodes, and judges from that
 * list which nodes a screen reader would meet without a usable name. walk records each node's
 * role, name, value and object name, and whether it is a chart. It does not descend below lists,
 * tables, trees, combo boxes or charts. Both unnamedNodes and accessibleNameOf search the list
 * accessibleNodes returns.
 */
#include "support/AccessibleTree.h"

#include <QGraphicsView>
#include <QWidget>

namespace vantrel::test {

namespace {

bool holdsRows(QAccessible::Role role) {
    return role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree ||
           role == QAccessible::ComboBox;
}

void walk(QAccessibleInterface* node, std::vector<AccessibleNode>& nodes) {
    if (node == nullptr || !node->isValid())
        return;
    AccessibleNode seen;
    seen.role = node->role();
    seen.name = node->text(QAccessible::Name);
    seen.value = node->text(QAccessible::Value);
    if (QObject* object = node->object()) {
        seen.objectName = object->objectName();
        // A chart is a QGraphicsView whose class also inherits QChartView, matched by class name.
        seen.chart =
            qobject_cast<QGraphicsView*>(object) != nullptr && object->inherits("QChartView");
    }
    nodes.push_back(seen);
    // Rows, cells and chart parts are not walked, so only the container itself needs a name.
    if (holdsRows(seen.role) || seen.chart)
        return;
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), nodes);
}

bool speaksValue(QAccessible::Role role) {
    return role == QAccessible::StaticText || role == QAccessible::ComboBox;
}

bool isButton(QAccessible::Role role) {
    return role == QAccessible::PushButton || role == QAccessible::CheckBox ||
           role == QAccessible::RadioButton;
}

// Static text must be named only when it carries a value, so plain captions pass without one.
bool mustBeNamed(const AccessibleNode& node) {
    return node.chart || holdsRows(node.role) || isButton(node.role) ||
           node.role == QAccessible::EditableText ||
           (node.role == QAccessible::StaticText && !node.value.isEmpty());
}

} // namespace

std::vector<AccessibleNode> accessibleNodes(QWidget* window) {
    std::vector<AccessibleNode> nodes;
    walk(QAccessible::queryAccessibleInterface(window), nodes);
    return nodes;
}

QStringList unnamedNodes(QWidget* window) {
    QStringList found;
    for (const AccessibleNode& node : accessibleNodes(window)) {
        if (!mustBeNamed(node))
            continue;
        // A name of only spaces counts as none. A text or combo node whose name equals its value
        // is reported as named only by that value.
        if (node.name.trimmed().isEmpty())
            found << node.objectName + QStringLiteral(" has no name");
        else if (speaksValue(node.role) && node.name == node.value)
            found << node.objectName + QStringLiteral(" is named only by its value \"") +
                         node.value + QLatin1Char('"');
    }
    return found;
}

// Returns the name of the first node in walk order with that object name, or "(missing)" so a
// failed comparison shows why.
QString accessibleNameOf(QWidget* window, const QString& objectName) {
    for (const AccessibleNode& node : accessibleNodes(window)) {
        if (node.objectName == objectName)
            return node.name;
    }
    return QStringLiteral("(missing)");
}

} // namespace vantrel::test
