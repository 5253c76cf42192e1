#pragma once

#include <QtGlobal>

#include <functional>

namespace vantrel {

// Hands the first `size` bytes of the open file `fd` to `consume` front to back, in pieces that
// each hold whole records of `recordLength` bytes but the last, which ends where the bytes end.
// The bytes are read through a read-only mapping. For a long file a helper thread maps the
// pieces in a little ahead of `consume` and unmaps those it has finished with, so that the
// kernel's work overlaps the caller's and no more than a few mebibytes are mapped at a time.
// False, with errno set and nothing consumed, when the file can't be mapped.
bool sweepMapped(int fd, qint64 size, int recordLength,
                 const std::function<void(const char* bytes, qint64 size)>& consume);

} // namespace vantrel
