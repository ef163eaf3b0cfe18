/*
 * Gives CVSvyRoadBar its MFC run-time class, based on CVBasePane.
 */
#include "suite/CVSvyRoadBar.h"

IMPLEMENT_DYNAMIC(CVSvyRoadBar, CVBasePane)
