#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace vantrel {

// The running program's answer to a second start on its records folder: it listens under a name
// made from the folder's canonical path, and a second start that knocks brings its windows to
// the front.
class FrontDoor final : public QObject {
  public:
    explicit FrontDoor(const QString& folder, QObject* parent = nullptr);
    ~FrontDoor() override;

    // False when the name could not be taken; the program then runs without a front door.
    bool isOpen() const;

  private:
    QLocalServer* server_;
};

// The name the program open on `folder` listens under.
QString frontDoorName(const QString& folder);

// Asks the program open on `folder` to come to the front: true when it was reached.
bool knockOnFrontDoor(const QString& folder);

} // namespace vantrel
