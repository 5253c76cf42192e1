/*
 * Checks spokenCaption against a table of label captions. A mnemonic '&', a trailing colon, the
 * dashes after it and trailing spaces are dropped. "&&" stays as one '&', and dashes inside the
 * text are kept.
 */
#include "toolkit/AccessibleNames.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace vantrel::test {
namespace {

TEST(SpokenCaptionTest, ACaptionIsSpokenWithoutItsMnemonicColonNorTheDashesLeadingToItsValue) {
    const struct {
        const char* caption;
        const char* spoken;
    } cases[] = {
        {"Make:---------------------", "Make"}, {"Phone :-------------------", "Phone"},
        {"Average MPG ", "Average MPG"},        {"&Odometer (km):", "Odometer (km)"},
        {"Fish && &Chips:", "Fish & Chips"},    {"Years 1998-2003", "Years 1998-2003"},
    };
    for (const auto& c : cases) {
        const QLabel label(QString::fromLatin1(c.caption));
        EXPECT_EQ(spokenCaption(&label).toStdString(), c.spoken) << c.caption;
    }
}

} // namespace
} // namespace vantrel::test
