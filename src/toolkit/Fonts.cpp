/*
 * Registers free font families as substitutes for the families the windows name, so Qt falls back
 * through each list in order when the named font is missing.
 */
#include "toolkit/Fonts.h"

#include <QFont>
#include <QStringList>

namespace vantrel {

void installFontSubstitutes() {
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    const QStringList serif{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    // The script face falls back to a plain serif when neither script family is installed.
    const QStringList script{QStringLiteral("Z003"), QStringLiteral("URW Chancery L"),
                             QStringLiteral("DejaVu Serif")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), serif);
    QFont::insertSubstitutions(QStringLiteral("Brush Script MT"), script);
}

} // namespace vantrel
