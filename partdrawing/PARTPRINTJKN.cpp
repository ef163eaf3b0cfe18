/*
 * Defines the one shared record of print conditions, starting from its default values.
 */
#include "partdrawing/PARTPRINTJKN.h"

PARTPRINTJKN PzPartPrintJkn;
