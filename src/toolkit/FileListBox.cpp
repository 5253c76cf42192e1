#include "toolkit/FileListBox.h"

#include "records/FileNames.h"

#include <QCollator>

#include <algorithm>

namespace vantrel {

namespace {

// "*." is the old way to ask for names without an extension; every other
// pattern is an ordinary wildcard.
QStringList matchingFiles(const QString& pattern) {
    const bool noExtension = pattern.endsWith(QLatin1Char('.'));
    const QString wildcard = noExtension ? pattern.chopped(1) : pattern;
    QStringList names = workingFolderFiles(wildcard.isEmpty() ? QStringLiteral("*") : wildcard);
    if (noExtension)
        names.removeIf([](const QString& name) { return name.contains(QLatin1Char('.')); });
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), collator);
    return names;
}

} // namespace

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (!refreshing_ && onClick && !selectedItems().isEmpty())
            onClick();
    });
}

void FileListBox::setPattern(const QString& pattern) {
    pattern_ = pattern;
}

void FileListBox::Refresh() {
    refreshing_ = true;
    clear();
    addItems(matchingFiles(pattern_));
    refreshing_ = false;
}

QString FileListBox::fileName() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

} // namespace vantrel
