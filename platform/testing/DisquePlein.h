#pragma once
// A disk with no room left, for the tests of what writes files: every write of the safe writer
// fails with ENOSPC (install it with DefinitSystemeFichiers, systeme/Ecriture.h).

#include "systeme/Ecriture.h"

#include <cerrno>

class TDisquePlein : public TSystemeFichiers {
public:
    ssize_t Ecrit(int, const char*, size_t) override {
        errno = ENOSPC;
        return -1;
    }
};
