// The actions on the tagged members, called from the action menu. Each returns to the menu when
// done; what it is given is what the main loop holds (list_file is the list file's path).
#pragma once

#include <string>

namespace zobrik {

// Extracts the tagged members into the work directory and shows them one by one in LIST.
void ViewAction(const std::string& archive_name, const std::string& list_file,
                const std::string& password, const std::string& work_directory);

// Extracts the tagged members to the current directory or to a path the user types.
void ExtractAction(const std::string& archive_name, const std::string& list_file,
                   std::string& extract_path, const std::string& password);
// Asks where to extract; abort is set to -1 on ABORT and left alone otherwise.
void AskExtractPath(std::string& extract_path, int& abort);

// Deletes the tagged members from the archive, after a confirmation.
void DeleteAction(const std::string& archive_name, const std::string& list_file,
                  const std::string& password);

// Sets or clears the password of the later runs.
void AskPassword(std::string& password);

}  // namespace zobrik
