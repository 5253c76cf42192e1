/*
 * Quotes a text as a CSV field only when needed, doubling each quote inside it.
 */
#include "interchange/CsvField.h"

namespace vantrel {

QString csvField(const QString& text) {
    const bool quoted = text.contains(u',') || text.contains(u'"') || text.contains(u'\n') ||
                        text.contains(u'\r') || text.startsWith(u' ') || text.endsWith(u' ');
    if (!quoted)
        return text;
    QString doubled = text;
    // a"b becomes "a""b".
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

} // namespace vantrel
