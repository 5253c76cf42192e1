#include "toolkit/FileListBox.h"

#include "records/FileNames.h"
#include "toolkit/FileNameModel.h"
#include "toolkit/NameOrder.h"

#include <QHash>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace vantrel {

// Gives every entry of a list the size of the entry in row `row`, its widest.
class WidestEntryDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    int row = 0;
};

namespace {

// The row of the name that is widest in `metrics`; 0 for none. Each name is first measured
// roughly, as the sum of its characters' advances; then the few roughly widest are measured as
// they are drawn, kerning and all. Among thousands of names of one width only the first few of
// them are measured, which can miss a name that kerning makes a pixel wider.
int widestRow(const QStringList& names, const QFontMetrics& metrics) {
    constexpr std::size_t Measured = 32;
    std::array<int, 128> asciiAdvances;
    asciiAdvances.fill(-1);
    QHash<char16_t, int> otherAdvances;
    const auto advanceOf = [&](QChar c) {
        if (c.unicode() < asciiAdvances.size()) {
            int& advance = asciiAdvances[c.unicode()];
            if (advance < 0)
                advance = metrics.horizontalAdvance(c);
            return advance;
        }
        auto advance = otherAdvances.find(c.unicode());
        if (advance == otherAdvances.end())
            advance = otherAdvances.insert(c.unicode(), metrics.horizontalAdvance(c));
        return *advance;
    };
    std::vector<std::pair<int, int>> rough; // minus the rough width, row
    rough.reserve(std::size_t(names.size()));
    for (int row = 0; row < names.size(); ++row) {
        int width = 0;
        for (const QChar c : names[row])
            width += advanceOf(c);
        rough.emplace_back(-width, row);
    }
    const std::size_t measured = std::min(Measured, rough.size());
    std::partial_sort(rough.begin(), rough.begin() + std::ptrdiff_t(measured), rough.end());
    int widest = 0, widestWidth = -1;
    for (std::size_t i = 0; i < measured; ++i) {
        const int row = rough[i].second;
        if (const int width = metrics.horizontalAdvance(names[row]); width > widestWidth) {
            widest = row;
            widestWidth = width;
        }
    }
    return widest;
}

// "*." is the old way to ask for names without an extension; every other
// pattern is an ordinary wildcard.
QStringList matchingFiles(const QString& pattern) {
    const bool noExtension = pattern.endsWith(QLatin1Char('.'));
    const QString wildcard = noExtension ? pattern.chopped(1) : pattern;
    QStringList names = workingFolderFiles(wildcard.isEmpty() ? QStringLiteral("*") : wildcard);
    if (noExtension)
        names.removeIf([](const QString& name) { return name.contains(QLatin1Char('.')); });
    return sortedForPeople(std::move(names));
}

} // namespace

QSize WidestEntryDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const QModelIndex widest = index.model()->index(row, 0);
    return QStyledItemDelegate::sizeHint(option, widest.isValid() ? widest : index);
}

FileListBox::FileListBox(QWidget* parent) : QListView(parent) {
    model_ = new FileNameModel(this);
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Every entry is one line of the same font: the list lays out thousands of names as one size,
    // that of the widest, measured once.
    setUniformItemSizes(true);
    widest_ = new WidestEntryDelegate(this);
    setItemDelegate(widest_);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!refreshing_ && onClick && selectionModel()->hasSelection())
            onClick();
    });
}

void FileListBox::setPattern(const QString& pattern) {
    pattern_ = pattern;
}

void FileListBox::Refresh() {
    refreshing_ = true;
    QStringList listed = matchingFiles(pattern_);
    widest_->row = widestRow(listed, fontMetrics());
    model_->setNames(std::move(listed));
    refreshing_ = false;
}

const QStringList& FileListBox::names() const {
    return model_->names();
}

QString FileListBox::fileName() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QString() : names()[selected.first().row()];
}

} // namespace vantrel
