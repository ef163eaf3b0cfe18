#include "frame/UpdateSvy3DView.h"

void UpdateSvy3DView() {}
