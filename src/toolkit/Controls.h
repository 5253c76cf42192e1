#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;
class QLabel;
class QPushButton;
class QGroupBox;
class QFrame;
class QTableView;
class QPixmap;

namespace vantrel {

class TextBox;

// Design helpers: each makes one named control on `parent` at a place given in
// twips, the way the windows were drawn.

struct Look {
    QColor foreground = QColor(); // invalid: the window's text colour
    QColor background = QColor(); // invalid: transparent
    bool bold = false;
    bool italic = false;
    double points = 8.25;
    QString family = QStringLiteral("MS Sans Serif");
};

QFont fontOf(const Look& look);

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                  int width, int height, const Look& look = {});
TextBox* makeTextBox(QWidget* parent, const char* name, int maxLength, int left, int top, int width,
                     int height, const Look& look = {});
// Makes `label` the buddy of `box` and gives the box the label's caption, without its mnemonic
// and closing colon, as the name a screen reader speaks.
void nameBox(QLabel* label, QWidget* box);
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height);
QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption, int left, int top,
                     int width, int height, const Look& look = {});
// A picture drawn by the program, shown at the place given.
QLabel* makePicture(QWidget* parent, const char* name, const QPixmap& picture, int left, int top,
                    int width, int height);
// A sunken 3-D panel or frame container.
QFrame* makePanel(QWidget* parent, const char* name, int left, int top, int width, int height,
                  const QColor& background);
// A line from (x1, y1) to (x2, y2), horizontal or vertical.
QFrame* makeLine(QWidget* parent, const char* name, int x1, int y1, int x2, int y2, int pixels,
                 const QColor& colour);
// A table of rows to choose from: one whole row chosen at a time, nothing edited in place, no row
// numbers, rows of one line, the last column stretched to the table's edge.
QTableView* makeRowTable(QWidget* parent, const char* name, int left, int top, int width,
                         int height);

} // namespace vantrel
