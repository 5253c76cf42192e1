/*
 * Helpers that create each named control of a window, placing it by a rectangle in twips through
 * twipsRect and, for most, styling it with a Look. paint is the shared styling step: it sets text
 * colours, background and font. When no text colour is given, it copies the colours of the widget
 * beyond any enclosing frames, so a frame's coloured caption does not tint what the frame holds.
 * Buttons, pictures, panels, lines and tables are not passed through paint.
 */
#include "toolkit/Controls.h"

#include "toolkit/AccessibleNames.h"
#include "toolkit/TextBox.h"
#include "toolkit/Twips.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace vantrel {

namespace {

// What holds `widget` beyond the frames around it: a frame's caption colour is the frame's own,
// and is not passed on to what the frame holds.
const QWidget* holderBeyondFrames(const QWidget* widget) {
    // Climbs past every QGroupBox ancestor, so a label in a frame on a window yields the window. A
    // widget with no holder beyond its frames yields null.
    const QWidget* holder = widget->parentWidget();
    while (holder && qobject_cast<const QGroupBox*>(holder))
        holder = holder->parentWidget();
    return holder;
}

void paint(QWidget* widget, const Look& look) {
    QPalette palette = widget->palette();
    // An explicit foreground sets the three text roles in every colour group, disabled included.
    if (look.foreground.isValid()) {
        palette.setColor(QPalette::WindowText, look.foreground);
        palette.setColor(QPalette::Text, look.foreground);
        palette.setColor(QPalette::ButtonText, look.foreground);
    } else if (const QWidget* holder = holderBeyondFrames(widget);
               holder && holder != widget->parentWidget()) {
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            for (const QPalette::ColorGroup group :
                 {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                palette.setColor(group, role, holder->palette().color(group, role));
        }
    }
    // Without fill, a background colour would not be drawn, and an invalid background leaves the
    // widget transparent.
    if (look.background.isValid()) {
        palette.setColor(QPalette::Window, look.background);
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
    // The font is always replaced, so the default Look gives 8.25-point MS Sans Serif rather than
    // the parent's font.
    widget->setFont(fontOf(look));
}

} // namespace

QFont fontOf(const Look& look) {
    QFont font(look.family);
    font.setPointSizeF(look.points);
    font.setBold(look.bold);
    font.setItalic(look.italic);
    return font;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
                  int width, int height, const Look& look) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Captions often hold what a file or a person gave (a vehicle's name, a stored field): they
    // are shown as they are, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    label->setGeometry(twipsRect(left, top, width, height));
    paint(label, look);
    return label;
}

TextBox* makeTextBox(QWidget* parent, const char* name, int maxLength, int left, int top, int width,
                     int height, const Look& look) {
    auto* box = new TextBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setLimit(maxLength);
    box->setGeometry(twipsRect(left, top, width, height));
    paint(box, look);
    // paint turns fill on when the Look has a background, and this turns it back off, so a text
    // box never paints the Window colour behind itself.
    box->setAutoFillBackground(false);
    return box;
}

void nameBox(QLabel* label, QWidget* box) {
    label->setBuddy(box);
    // The name is copied once from the caption as it stands now, so a later change to the label's
    // text does not reach it.
    box->setAccessibleName(spokenCaption(label));
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left,
                        int top, int width, int height) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(twipsRect(left, top, width, height));
    // Enter presses the button that has the focus, as Space does.
    button->setAutoDefault(true);
    return button;
}

QGroupBox* makeFrame(QWidget* parent, const char* name, const QString& caption, int left, int top,
                     int width, int height, const Look& look) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(twipsRect(left, top, width, height));
    paint(frame, look);
    return frame;
}

QLabel* makePicture(QWidget* parent, const char* name, const QPixmap& picture, int left, int top,
                    int width, int height) {
    auto* image = new QLabel(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setGeometry(twipsRect(left, top, width, height));
    image->setPixmap(picture);
    image->setAlignment(Qt::AlignCenter);
    return image;
}

QFrame* makePanel(QWidget* parent, const char* name, int left, int top, int width, int height,
                  const QColor& background) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(twipsRect(left, top, width, height));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(2);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, background);
    panel->setPalette(palette);
    return panel;
}

QFrame* makeLine(QWidget* parent, const char* name, int x1, int y1, int x2, int y2, int pixels,
                 const QColor& colour) {
    auto* line = new QFrame(parent);
    line->setObjectName(QString::fromLatin1(name));
    // Equal y values make the line horizontal, and anything else is drawn vertical at x1, with x2
    // unused. The thickness is centred on the line: 3 pixels span one pixel either side, and 2
    // pixels cover the line and the pixel above or left of it.
    const bool horizontal = y1 == y2;
    const QRect place = horizontal ? QRect(twips(std::min(x1, x2)), twips(y1) - pixels / 2,
                                           twips(std::abs(x2 - x1)), pixels)
                                   : QRect(twips(x1) - pixels / 2, twips(std::min(y1, y2)), pixels,
                                           twips(std::abs(y2 - y1)));
    line->setGeometry(place);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    return line;
}

QTableView* makeRowTable(QWidget* parent, const char* name, int left, int top, int width,
                         int height) {
    auto* table = new QTableView(parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setGeometry(twipsRect(left, top, width, height));
    table->verticalHeader()->hide();
    // Rows keep a fixed height of 285 twips even with the header hidden, since the section size
    // still sets the row height.
    table->verticalHeader()->setDefaultSectionSize(twips(285));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

} // namespace vantrel
