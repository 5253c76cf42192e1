#pragma once

#include <QListView>
#include <QStringList>

#include <functional>

namespace vantrel {

class FileNameModel;
class WidestEntryDelegate;

// A list of the files of the working folder that match a pattern. The
// pattern "*." lists the files whose names have no extension. Refresh reads
// the folder anew, once, and fills the list; the list is empty until the
// first Refresh. onClick runs when the person selects an entry.
class FileListBox : public QListView {
    Q_OBJECT

  public:
    explicit FileListBox(QWidget* parent = nullptr);

    void setPattern(const QString& pattern);
    void Refresh();
    // The names listed, in the order shown.
    const QStringList& names() const;
    int count() const { return int(names().size()); }
    // The name of the selected file as listed, or the empty text.
    QString fileName() const;

    std::function<void()> onClick;

  private:
    QString pattern_ = QStringLiteral("*.*");
    bool refreshing_ = false;
    WidestEntryDelegate* widest_ = nullptr;
    FileNameModel* model_ = nullptr;
};

} // namespace vantrel
