// The folder View extracts into: a fresh, empty one of its own inside the work directory. What View
// deletes afterwards is then only what its extraction wrote there, never a file of the user's, even
// when the work directory has fallen back to a root or holds a file named like a tagged member.
#pragma once

#include <string>
#include <string_view>

namespace zobrik {

class ViewFolder {
 public:
  // Makes the first free name of ZBVIEW$.001 to ZBVIEW$.999 in the work directory, for its owner
  // alone (the members of an archive with a password are there in the clear). path() is empty
  // when none could be made.
  explicit ViewFolder(std::string_view work_directory);
  // Removes the folder, also when the program ends in the middle of a View.
  ~ViewFolder() { Remove(); }
  ViewFolder(const ViewFolder&) = delete;
  ViewFolder& operator=(const ViewFolder&) = delete;

  // The folder's DOS path, no trailing backslash.
  const std::string& path() const { return path_; }

  // The DOS path of the file PKUNZIP wrote there for a name of the list file (its naming rule,
  // from the DOS file services); empty when there is none.
  std::string ExtractedFile(std::string_view list_name) const;

  // Deletes every file in the folder, read-only ones too, then the folder. Nothing once removed.
  void Remove();

 private:
  std::string path_;
};

// Deletes a file that an extraction wrote, read-only or not.
void DeleteExtractedFile(std::string_view path);

}  // namespace zobrik
