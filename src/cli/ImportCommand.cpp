#include "cli/Context.h"
#include "cli/Folder.h"

#include "interchange/LogImport.h"
#include "records/FolderLock.h"

#include <QFile>

namespace vantrel::cli {

namespace {

// The warnings or errors of a plan on the error stream, with how many were left out.
void writeMessages(const Context& context, const QStringList& messages, qint64 count,
                   const QString& kind) {
    for (const QString& message : messages)
        context.fail(message, ExitFailure);
    if (count > messages.size())
        context.fail(QStringLiteral("... and %1 more %2.").arg(count - messages.size()).arg(kind),
                     ExitFailure);
}

} // namespace

int importCommand(const Context& context) {
    const Invocation& invocation = context.invocation;
    const QString& asked = invocation.arguments.at(0);
    const QString& given = invocation.arguments.at(1);
    const auto name = context.vehicleNamed(FolderNames(), asked);
    if (!name)
        return ExitFailure;
    // Opened before the lock is taken: a file that is no regular one is refused without it.
    QFile input;
    if (const QString reason = openImportFile(input, context.givenPath(given)); !reason.isEmpty())
        return context.fail(QStringLiteral("Cannot read %1: %2").arg(given, reason), ExitFailure);

    // Held from before the log is read until it is written, so that no other program changes
    // the log in between. A trial changes nothing and needs no lock.
    FolderLock lock(context.folder);
    if (!invocation.dryRun && !lock.tryLock()) {
        return context.fail(
            QStringLiteral("%1: %2 Nothing was imported.").arg(context.folder, lock.error()),
            ExitFailure);
    }

    const ImportPlan plan = planImport(
        *name, input, given, ImportOptions{invocation.car, invocation.reading, invocation.map});
    for (const QString& line : importReport(plan))
        context.out << line << '\n';
    context.out.flush();
    writeMessages(context, plan.warnings, plan.warningCount, QStringLiteral("warnings"));
    if (!plan.ok()) {
        writeMessages(context, plan.errors, plan.errorCount, QStringLiteral("errors"));
        if (plan.cars.size() > 1 && invocation.car.isEmpty())
            context.fail(QStringLiteral("%1: choose a car with --car NAME: %2")
                             .arg(given, plan.cars.join(QStringLiteral(", "))),
                         ExitFailure);
        return context.fail(QStringLiteral("%1: nothing was imported.").arg(given), ExitFailure);
    }
    if (invocation.dryRun) {
        context.out << "Nothing was written (--dry-run).\n";
        return ExitOk;
    }
    if (plan.toAdd() == 0) {
        context.out << "Nothing to add; the log is unchanged.\n";
        return ExitOk;
    }
    const LogChange change = applyImport(plan);
    if (!change.ok())
        return context.fail(change.error + QStringLiteral(". Nothing was imported."), ExitFailure);
    context.out << "Added " << plan.toAdd() << (plan.toAdd() == 1 ? " entry" : " entries") << " to "
                << plan.logName << ".\n";
    if (!change.extrasWarning.isEmpty()) {
        context.out.flush();
        context.fail(change.extrasWarning, ExitOk);
    }
    return ExitOk;
}

} // namespace vantrel::cli
