#pragma once
// One profile's or one group's element of a profile file, read and written.
// What a record holds that this program does not read is kept with the record
// (PROFILE_PARAMS::kept_xml, GROUP_PARAMS::kept_xml) and written back with it.
#include "profile_params.h"
#include "xml/xml_node.h"

namespace vx {

// Reads a <config> element; false when its id cannot key the profile
// (missing, or not a 32-bit number): the rest is read all the same.
bool ReadProfileRecord(const xml::Node& config, PROFILE_PARAMS& profile);
void WriteProfileRecord(xml::Node& profiles, const PROFILE_PARAMS& profile);

// Reads a <group> element; false when it cannot be a group of the store (no
// id that is a 32-bit number, or no name element): the caller keeps such an
// element as it is.
bool ReadGroupRecord(const xml::Node& group, GROUP_PARAMS& record);
void WriteGroupRecord(xml::Node& profiles, const GROUP_PARAMS& group);

}  // namespace vx
