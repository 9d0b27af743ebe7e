/*
 * Passes file calls on to the real disk and replays the recorded ones on an in-memory tree of
 * folders and files, to tell what a power cut would leave. A call under the root becomes a step,
 * which Add applies to the live model and then appends to the step list. Now reads that live
 * model, while After builds a new one from the starting image and replays the first steps on it.
 * Descriptors are tied to paths when a file is opened, so later writes, syncs and closes can be
 * recorded without a path.
 */
#include "tests/power_cut/PowerCutDisk.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace power_cut {

// The disk as the steps leave it: each file's bytes now and as last synced,
// each folder's entries now and as last synced.
class PowerCutDisk::Model {
  public:
    explicit Model(const Image& initial) {
        // Node 0 is the root folder, where Find and Collect start, so it has to be added before
        // any other node.
        nodes_.push_back(Node{true});
        // The image is sorted by path, so "SaveGame" comes before "SaveGame/data.bin" and the
        // parent already exists when Parent looks it up.
        for (const auto& [path, data] : initial) {
            const auto [parent, name] = Parent(path);
            const int id = NewNode(!data);
            if (data) nodes_[id].data = nodes_[id].durable = *data;
            // Entered in both maps, so what was there at the start survives a cut without any
            // sync.
            nodes_[parent].entries[name] = nodes_[parent].durableEntries[name] = id;
        }
    }

    void Apply(const Step& step) {
        switch (step.kind) {
            case Kind::Open: {
                const auto [parent, name] = Parent(step.path);
                const auto found = nodes_[parent].entries.find(name);
                int id = found != nodes_[parent].entries.end() ? found->second : -1;
                if (id < 0) {
                    // The id is taken before the entry is stored because adding a node can move
                    // the whole vector. The name goes into the current entries only, so a cut
                    // loses the new file until its folder is synced.
                    id = NewNode(false);
                    nodes_[parent].entries[name] = id;
                }
                // An emptied file may reach the disk empty before its new bytes do.
                if (!step.append) nodes_[id].data.clear(), nodes_[id].durable.clear();
                fds_[step.fd] = {id, 0};
                break;
            }
            case Kind::Write: {
                // Bound by reference, so the advanced position is kept for the next write on this
                // descriptor.
                auto& [id, position] = fds_.at(step.fd);
                std::string& data = nodes_[id].data;
                if (step.append) position = data.size();
                // Grows the file first, since replace throws when the position is past the end. A
                // gap fills with zeros: with the file truncated to 0, the position at 10 and 5 new
                // bytes, it becomes 15 bytes long, the first 10 zero.
                if (data.size() < position + step.data.size()) data.resize(position + step.data.size());
                data.replace(position, step.data.size(), step.data);
                position += step.data.size();
                break;
            }
            case Kind::Sync:
                // Makes the bytes durable but not the name: a new file that is synced still
                // vanishes in a cut if its folder was not.
                nodes_[fds_.at(step.fd).first].durable = nodes_[fds_.at(step.fd).first].data;
                break;
            case Kind::Truncate:
                // Only the current bytes change length; until the next sync, a cut that keeps
                // synced data alone still finds the old ones.
                nodes_[fds_.at(step.fd).first].data.resize(step.size);
                break;
            case Kind::Close:
                fds_.erase(step.fd);
                break;
            case Kind::Rename:
            case Kind::Link: {
                const auto [fromParent, fromName] = Parent(step.path);
                const int id = nodes_[fromParent].entries.at(fromName);
                // A link skips this, leaving two names on one node, so writes through either show
                // under both.
                if (step.kind == Kind::Rename) nodes_[fromParent].entries.erase(fromName);
                const auto [toParent, toName] = Parent(step.other);
                // A replaced file loses only its current entry. Its node stays, because the
                // folder's durable entries may still point to it, and a cut before the folder sync
                // brings it back.
                nodes_[toParent].entries[toName] = id;
                break;
            }
            case Kind::Remove: {
                const auto [parent, name] = Parent(step.path);
                nodes_[parent].entries.erase(name);
                break;
            }
            case Kind::MakeFolder: {
                const auto [parent, name] = Parent(step.path);
                const int id = NewNode(true);
                nodes_[parent].entries[name] = id;
                break;
            }
            case Kind::SyncFolder: {
                const int id = Find(step.path);
                // Covers the names in this one folder, not the bytes of its files, its subfolders'
                // entries or its own name in its parent.
                nodes_[id].durableEntries = nodes_[id].entries;
                break;
            }
        }
    }

    Image Durable(Cut cut) const {
        Image image;
        Collect(0, "", cut, image);
        return image;
    }

  private:
    // Nodes refer to each other by index into nodes_. None is erased, so an id held by an entry, a
    // durable entry or a descriptor stays valid.
    struct Node {
        bool folder = false;
        std::string data, durable;
        std::map<std::string, int> entries, durableEntries;
    };

    int NewNode(bool folder) {
        nodes_.push_back(Node{folder});
        return static_cast<int>(nodes_.size()) - 1;
    }

    // Walks the current entries from the root. An empty path gives the root itself, and an unknown
    // part throws out_of_range.
    int Find(const std::string& path) const {
        int id = 0;
        std::istringstream parts(path);
        for (std::string part; std::getline(parts, part, '/');)
            if (!part.empty()) id = nodes_[id].entries.at(part);
        return id;
    }

    // Splits a path into its folder's node and its last name, which need not exist yet:
    // "SaveGame/data.bin" gives the node of "SaveGame" and "data.bin", while "run.rec" gives node
    // 0 and "run.rec".
    std::pair<int, std::string> Parent(const std::string& path) const {
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos) return {0, path};
        return {Find(path.substr(0, slash)), path.substr(slash + 1)};
    }

    void Collect(int id, const std::string& prefix, Cut cut, Image& image) const {
        // Descends through durable entries alone, so a file in a new folder appears only if both
        // that folder and its parent were synced.
        for (const auto& [name, child] : nodes_[id].durableEntries) {
            const std::string path = prefix + name;
            const Node& node = nodes_[child];
            if (node.folder) {
                image[path] = std::nullopt;
                Collect(child, path + "/", cut, image);
            } else {
                // The cut decides only which bytes a file has; the names are the durable ones
                // either way.
                image[path] = cut == Cut::SyncedOnly ? node.durable : node.data;
            }
        }
    }

    std::vector<Node> nodes_;
    std::map<int, std::pair<int, size_t>> fds_;  // descriptor: node, write position
};

PowerCutDisk::PowerCutDisk(std::filesystem::path root)
    : root_(std::filesystem::absolute(root).lexically_normal()) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
        const std::string path = entry.path().lexically_relative(root_).string();
        if (entry.is_directory()) {
            initial_[path] = std::nullopt;
        } else if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            initial_[path] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    live_ = std::make_unique<Model>(initial_);
    // Installed last, once the starting image and the model that Add needs are ready.
    engine::FileLayer::Use(this);
}

PowerCutDisk::~PowerCutDisk() {
    engine::FileLayer::Use(nullptr);
}

// Works on the path's text without resolving symbolic links. With the root "/tmp/r",
// "/tmp/r/a/../b" gives "b", "/tmp/x" gives nullopt, and the root itself gives an empty string,
// which Find takes as node 0.
std::optional<std::string> PowerCutDisk::Relative(const std::filesystem::path& path) const {
    const auto relative = std::filesystem::absolute(path).lexically_normal().lexically_relative(root_);
    const std::string text = relative.string();
    // Tests for "../" with its slash, so a name inside the root that merely begins with two dots
    // still counts.
    if (text.empty() || text == ".." || text.starts_with("../")) return std::nullopt;
    return text == "." ? std::string() : text;
}

void PowerCutDisk::Add(Step step) {
    // Applied before the push, which moves the step's strings away.
    live_->Apply(step);
    steps_.push_back(std::move(step));
}

Image PowerCutDisk::Now(Cut cut) const {
    return live_->Durable(cut);
}

Image PowerCutDisk::After(size_t step, Cut cut) const {
    Model model(initial_);
    // Step 0 gives the starting image, and a number beyond the last step gives the final state.
    for (size_t i = 0; i < step && i < steps_.size(); ++i)
        model.Apply(steps_[i]);
    return model.Durable(cut);
}

std::string PowerCutDisk::Describe(size_t step) const {
    // Indexed by the value of Kind, so the order here must match the enum's.
    static constexpr const char* kNames[] = {"open",   "write", "sync",   "truncate",    "close",
                                             "rename", "link",  "remove", "make folder", "sync folder"};
    if (step == 0) return "before the first step";
    // Steps count from 1 here: step 3 is steps_[2], and a number past the end throws.
    const Step& s = steps_.at(step - 1);
    std::string text = "after step " + std::to_string(step) + ": " + kNames[static_cast<int>(s.kind)];
    // Syncing the root has an empty path, which is still shown, as ''.
    if (!s.path.empty() || s.kind == Kind::SyncFolder) text += " '" + s.path + "'";
    if (!s.other.empty()) text += " to '" + s.other + "'";
    if (s.kind == Kind::Write) text += " (" + std::to_string(s.data.size()) + " bytes)";
    if (s.fd >= 0) text += " fd " + std::to_string(s.fd);
    return text;
}

void PowerCutDisk::Restore(const Image& image, const std::filesystem::path& folder) {
    // Sorted order creates each folder before the files in it, which the output stream would not
    // do by itself.
    for (const auto& [path, data] : image) {
        if (!data) {
            std::filesystem::create_directories(folder / path);
            continue;
        }
        std::ofstream out(folder / path, std::ios::binary);
        out << *data;
        if (!out) throw std::runtime_error("cannot restore " + (folder / path).string());
    }
}

int PowerCutDisk::Open(const std::filesystem::path& path, OpenMode mode) {
    const int fd = FileLayer::Open(path, mode);
    if (fd < 0) return fd;
    if (const auto relative = Relative(path)) {
        trackedFds_[fd] = {mode == OpenMode::Append, *relative};
        Add({Kind::Open, *relative, {}, fd, mode == OpenMode::Append});
    }
    return fd;
}

ssize_t PowerCutDisk::Write(int fd, const void* data, size_t size) {
    const ssize_t written = FileLayer::Write(fd, data, size);
    // Records the bytes the system took, not those asked for: if 60 of 100 were written, the step
    // holds 60.
    if (written > 0 && Tracked(fd))
        Add({Kind::Write,
             trackedFds_.at(fd).path,
             {},
             fd,
             trackedFds_.at(fd).append,
             std::string(static_cast<const char*>(data), static_cast<size_t>(written))});
    return written;
}

int PowerCutDisk::Sync(int fd) {
    const int result = FileLayer::Sync(fd);
    if (result == 0 && Tracked(fd)) {
        ++fileSyncs_;
        Add({Kind::Sync, trackedFds_.at(fd).path, {}, fd});
    }
    return result;
}

int PowerCutDisk::Truncate(int fd, off_t size) {
    const int result = FileLayer::Truncate(fd, size);
    if (result == 0 && Tracked(fd))
        Add({Kind::Truncate, trackedFds_.at(fd).path, {}, fd, false, {}, static_cast<size_t>(size)});
    return result;
}

int PowerCutDisk::Close(int fd) {
    const auto tracked = trackedFds_.find(fd);
    // The path is copied before the erase destroys it, and the entry goes before the real close,
    // after which the system may give the same number to another file.
    const std::string path = tracked != trackedFds_.end() ? tracked->second.path : "";
    const bool wasTracked = tracked != trackedFds_.end();
    if (wasTracked) trackedFds_.erase(tracked);
    const int result = FileLayer::Close(fd);
    // A closed descriptor is gone whatever close says.
    if (wasTracked) Add({Kind::Close, path, {}, fd});
    return result;
}

// A rename or link under the root, once the system has made it.
int PowerCutDisk::Moved(int result, Kind kind, const std::filesystem::path& from,
                        const std::filesystem::path& to) {
    const auto a = Relative(from), b = Relative(to);
    // Both names must lie under the root for a step to be recorded; the real result is returned
    // either way.
    if (result != 0 || !a || !b) return result;
    if (kind == Kind::Rename) ++renames_;
    Add({kind, *a, *b});
    return result;
}

int PowerCutDisk::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return Moved(FileLayer::Rename(from, to), Kind::Rename, from, to);
}

// Recorded as a plain rename: it only succeeds where nothing was replaced.
int PowerCutDisk::RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    return Moved(FileLayer::RenameNoReplace(from, to), Kind::Rename, from, to);
}

int PowerCutDisk::Link(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Refused before the real call, so neither the disk nor the step list changes.
    if (refuseLinks_) {
        errno = EPERM;
        return -1;
    }
    return Moved(FileLayer::Link(from, to), Kind::Link, from, to);
}

int PowerCutDisk::Remove(const std::filesystem::path& path) {
    const int result = FileLayer::Remove(path);
    if (const auto relative = Relative(path); result == 0 && relative) Add({Kind::Remove, *relative});
    return result;
}

int PowerCutDisk::MakeFolder(const std::filesystem::path& path) {
    const int result = FileLayer::MakeFolder(path);
    if (const auto relative = Relative(path); result == 0 && relative) Add({Kind::MakeFolder, *relative});
    return result;
}

int PowerCutDisk::SyncFolder(const std::filesystem::path& folder) {
    const int result = FileLayer::SyncFolder(folder);
    if (const auto relative = Relative(folder); result == 0 && relative) {
        ++folderSyncs_;
        Add({Kind::SyncFolder, *relative});
    }
    return result;
}

}  // namespace power_cut
