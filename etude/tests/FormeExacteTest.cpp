#include "etude/FormeExacte.h"
