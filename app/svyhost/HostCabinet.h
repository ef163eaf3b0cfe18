// The script verbs of the document cabinet:
//   cabinet-add CAB FILE [TITLE] [STATE]  register a copy of FILE in cabinet CAB
//   cabinet-list CAB                      its documents: number, title, file, state bits
//   cabinet-delete CAB NO                 delete a document with its file
//   cabinet-messages                      what the cabinet program was sent
//   cabinet-log                           the codes it was sent, one a line, with the atoms' texts
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace svyhost {

class CabinetProgram;

bool IsCabinetVerb(const std::string& verb);
bool DoCabinetVerb(const std::string& verb, const std::vector<std::string>& args, CabinetProgram* program,
                   std::string& why, std::ostream& out);

}  // namespace svyhost
