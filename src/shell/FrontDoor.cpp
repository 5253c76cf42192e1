#include "shell/FrontDoor.h"

#include "toolkit/Form.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace vantrel {

namespace {

// How long a second start waits for the running program to take its knock.
constexpr int KnockTimeoutMs = 2000;

QWidget* windowToBringForward() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (Form* form = Form::activeForm(); form != nullptr && form->isVisible())
        return form->window();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            return window;
    }
    return nullptr;
}

// Brings the program to the front: the message or input box it waits on, else its active window,
// else any window it shows; a minimised window is restored first.
void bringProgramToFront() {
    QWidget* window = windowToBringForward();
    if (window == nullptr)
        return;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

} // namespace

QString frontDoorName(const QString& folder) {
    const QString canonical = QDir(folder).canonicalPath();
    const QByteArray digest =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QStringLiteral("vantrel-") + QString::fromLatin1(digest);
}

FrontDoor::FrontDoor(const QString& folder, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
    // A name in the abstract namespace goes with the process that holds it, so a killed program
    // leaves nothing behind that could block the next start.
    server_->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    server_->setMaxPendingConnections(4);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* knock = server_->nextPendingConnection()) {
            knock->disconnectFromServer();
            knock->deleteLater();
        }
        bringProgramToFront();
    });
    server_->listen(frontDoorName(folder));
}

FrontDoor::~FrontDoor() = default;

bool FrontDoor::isOpen() const {
    return server_->isListening();
}

bool knockOnFrontDoor(const QString& folder) {
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(frontDoorName(folder));
    if (!socket.waitForConnected(KnockTimeoutMs))
        return false;
    socket.disconnectFromServer();
    return true;
}

} // namespace vantrel
