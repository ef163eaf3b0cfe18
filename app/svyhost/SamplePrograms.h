#pragma once

namespace svyhost {
// Registers the part programs of the sample binder as the suite's libraries
// ("PartPrg00101.dll", "PartPrg00201.dll", "PartPrg01001.dll"). Each builds its parts'
// drawings through the module's builder when the binder data runs it in drawing mode:
// parcels by the parcel builder, traverses as a line through their stations (coded as
// traverse points, the known points at both ends left as they are), road centre lines as
// a line through their points.
void RegisterSamplePrograms();
}  // namespace svyhost
