/*
 * Gives stores a plain read, change and write cycle, and the rule that places a record's name in a
 * folder.
 */
#include "record_store.h"

namespace coilrun {

// A store that no other program shares needs no lock.
FileResult RecordStore::Update(const std::string& name, std::size_t limit, const Change& change) {
    // A missing record is no failure here: `change` gets the bytes that came back and Write
    // creates the record.
    const ReadResult held = Read(name, limit);
    if (held.error && !held.missing) {
        return held.error;
    }
    return Write(name, change(held.bytes));
}

std::string NameInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty() || (!name.empty() && name.front() == '/')) {
        return name;
    }
    // The root already ends in a slash: "/" and "a" give "/a", while "/w" and "a" give "/w/a".
    if (!folder.empty() && folder.back() == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

}  // namespace coilrun
