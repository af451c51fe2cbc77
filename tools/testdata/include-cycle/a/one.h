// a includes b, which includes c, which includes a: a cycle.
#include "b/two.h"
