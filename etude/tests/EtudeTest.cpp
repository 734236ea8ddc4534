#include "etude/Etude.h"
