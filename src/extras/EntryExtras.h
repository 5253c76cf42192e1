#pragma once

#include "records/FillMark.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

namespace vantrel {

// What an entry of a service log carries beside its 102 bytes.

// A file attached to an entry or a vehicle, kept in the folder Attachments.
struct Attachment {
    qint64 id = 0;      // the attachment's row, what detach takes
    QString name;       // the original file name, as shown
    QString storedName; // the file's name in Attachments (made from its content)
    qint64 size = 0;
};

struct EntryExtras {
    qint64 id = 0;     // its row in the companion database
    qint64 number = 0; // the entry, from 1; for an orphan, the entry it was last placed on
    quint64 fingerprint = 0;
    FillMark fill = FillMark::Full;
    QString note;
    QStringList tags; // sorted
    std::vector<Attachment> attachments;
    bool orphan = false; // its entry is found nowhere in the log

    bool isEmpty() const {
        return fill == FillMark::Full && note.isEmpty() && tags.isEmpty() && attachments.empty();
    }
};

// A vehicle's own note and documents.
struct VehicleExtras {
    QString note;
    std::vector<Attachment> documents;
};

// An extra listed by check: the vehicle's name as stored and the extra.
struct OrphanExtra {
    QString vehicle;
    EntryExtras extras;
};

} // namespace vantrel
