#pragma once

#include "support/ScriptedPlatform.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vantrel::test {

// A key pressed with Alt, Ctrl or Meta held.
struct Chord {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
};

// Chords that are no mnemonic or shortcut of any entry window and no control letter: each is
// refused by a box with a beep and types nothing.
inline constexpr std::array<Chord, 9> StrayChords{{
    {"Alt+V", Qt::Key_V, Qt::AltModifier},
    {"Alt+Q", Qt::Key_Q, Qt::AltModifier},
    {"Alt+Shift+B", Qt::Key_B, Qt::AltModifier | Qt::ShiftModifier},
    {"Alt+1", Qt::Key_1, Qt::AltModifier},
    {"Alt+.", Qt::Key_Period, Qt::AltModifier},
    {"Meta+V", Qt::Key_V, Qt::MetaModifier},
    {"Ctrl+Alt+V", Qt::Key_V, Qt::ControlModifier | Qt::AltModifier},
    {"Ctrl+Meta+V", Qt::Key_V, Qt::ControlModifier | Qt::MetaModifier},
    {"Ctrl+1", Qt::Key_1, Qt::ControlModifier},
}};

// Presses every stray chord in `box` (a text box or a line edit of Qt's) with its text `held`
// selected, as a box has it when it gets the focus: the text stays and each chord beeps once.
template <class Box>
void expectStrayChordsRefused(Box* box, const QString& held, ScriptedPlatform& platform) {
    for (const Chord& chord : StrayChords) {
        SCOPED_TRACE(box->objectName().toStdString() + " <- " + chord.name);
        box->setText(held);
        box->setFocus();
        box->selectAll();
        const int beepsBefore = platform.beeps;
        QTest::keyClick(box, chord.key, chord.mods);
        EXPECT_EQ(box->text().toStdString(), held.toStdString());
        EXPECT_EQ(platform.beeps - beepsBefore, 1);
    }
}

} // namespace vantrel::test
