// The desktop's heap, tuned for the software GL driver.
#include <malloc.h>

#include "desktop/desktop.h"

// The software GL driver allocates and frees more than 8 MB every frame. glibc
// would hand the freed top of the heap back to the system each time and fault
// it in again on the next frame, which made frames ten times slower; keeping
// up to 64 MB of free heap avoids that.
void keep_freed_heap() {
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
}
