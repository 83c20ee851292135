// The settings files between the in-memory file system, where the codec
// writes and reads them, and the real save folder the user picked (or the
// browser's own folder). The codec stays as it is everywhere: it writes a
// temporary file and asks ReplaceFileWith to put it in place.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/file_replace.h"
#include "files/menu_data.h"
#include "files/save_path.h"
#include "files/send_set.h"
#include "ui/run_state.h"
#include "ui/web/binding.h"

namespace {

EM_JS(void, js_make_folder, (const char* path),
      { CamPage.makeMemoryFolder(FS, UTF8ToString(path)); });

// Opens `name` of the save folder `folder` for writing; false when the
// folder refuses (the previous file stays as it is).
EM_ASYNC_JS(int, js_open_write, (const char* folder, const char* name), {
  return (await CamPage.openWrite(UTF8ToString(folder), UTF8ToString(name))) ? 1 : 0;
});

// Gives up a write js_open_write began; the previous file stays.
EM_ASYNC_JS(void, js_drop_write, (const char* folder, const char* name),
            { await CamPage.dropWrite(UTF8ToString(folder), UTF8ToString(name)); });

// Writes `size` bytes into the file js_open_write opened, keeping the
// previous file until the new one is complete, then reads the file back from
// there. Returns the bytes read back (malloc'd, their count in *readSize), or
// null when the folder refused any step.
EM_ASYNC_JS(std::uint8_t*, js_finish_write,
            (const char* folder, const char* name, const std::uint8_t* bytes, int size,
             int* readSize),
            {
              const data = HEAPU8.slice(bytes, bytes + size);
              const back =
                  await CamPage.finishWrite(UTF8ToString(folder), UTF8ToString(name), data);
              if (back == null) return 0;
              const copy = _malloc(back.length + 1);
              HEAPU8.set(back, copy);
              HEAP32[readSize >> 2] = back.length;
              return copy;
            });

// Starts reading both settings files of `folder` at once.
EM_JS(void, js_prefetch, (const char* folder, const char* first, const char* second), {
  CamPage.prefetch(UTF8ToString(folder), [ UTF8ToString(first), UTF8ToString(second) ]);
});

// The bytes of `name` in the save folder `folder` (malloc'd, their count in
// *readSize), or null when it has none or will not give it.
EM_ASYNC_JS(std::uint8_t*, js_read_file, (const char* folder, const char* name, int* readSize), {
  const back = await CamPage.readFile(UTF8ToString(folder), UTF8ToString(name));
  if (back == null) return 0;
  const copy = _malloc(back.length + 1);
  HEAPU8.set(back, copy);
  HEAP32[readSize >> 2] = back.length;
  return copy;
});

bool ReadAll(const char* path, std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  std::uint8_t chunk[512];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + got);
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

bool WriteAll(const char* path, const std::uint8_t* bytes, std::size_t size) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(bytes, 1, size, file) == size;
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

// The folder part of a settings file's path: everything before the
// separator SettingsFilePath added.
std::string FolderOf(const std::string& path, std::string* name) {
  const std::size_t slash = path.rfind(kPathSeparator);
  if (slash == std::string::npos) {
    *name = path;
    return {};
  }
  *name = path.substr(slash + 1);
  return path.substr(0, slash);
}

// The settings file whose store temporary `path` is, by its bare name; null
// for any other path.
const char* SettingsFileOfTemporary(const std::string& path, std::string* folder) {
  std::string name;
  *folder = FolderOf(path, &name);
  for (const char* fileName : {kSendSetFileName, kMenuDataFileName})
    if (name == TemporaryPathFor(fileName)) return fileName;
  return nullptr;
}

}  // namespace

// The codec opens its temporary for writing: the save folder is asked for
// the settings file first, so a folder that refuses fails the open, as a
// locked card does on Windows.
std::FILE* OpenFile(const char* path, const char* mode) {
  std::string folder;
  const char* fileName = mode[0] == 'w' ? SettingsFileOfTemporary(path, &folder) : nullptr;
  if (fileName != nullptr && js_open_write(folder.c_str(), fileName) == 0) return nullptr;
  std::FILE* file = std::fopen(path, mode);
  if (file == nullptr && fileName != nullptr) js_drop_write(folder.c_str(), fileName);
  return file;
}

// A store that failed after its open gives the folder's file up too.
bool RemoveFile(const char* path) {
  std::string folder;
  if (const char* fileName = SettingsFileOfTemporary(path, &folder))
    js_drop_write(folder.c_str(), fileName);
  return std::remove(path) == 0;
}

// The image is complete in memory: it goes to the save folder, and what the
// folder then holds comes back as the target, so the verification load that
// follows checks the bytes really written. On any refusal the target keeps
// the previous file's bytes (the folder keeps its previous file too).
bool ReplaceFileWith(const char* temporary, const char* target) {
  std::vector<std::uint8_t> bytes;
  if (!ReadAll(temporary, bytes)) return false;
  std::string name;
  const std::string folder = FolderOf(target, &name);
  int readSize = 0;
  std::uint8_t* back = js_finish_write(folder.c_str(), name.c_str(), bytes.data(),
                                       static_cast<int>(bytes.size()), &readSize);
  if (back == nullptr) return false;
  const bool copied = WriteAll(target, back, static_cast<std::size_t>(readSize));
  std::free(back);
  if (!copied) return false;
  std::remove(temporary);
  return true;
}

void MakeMemoryFolder(const char* folder) { js_make_folder(folder); }

void BringInSettingsFiles() {
  js_make_folder(run.SavePath);
  js_prefetch(run.SavePath, kSendSetFileName, kMenuDataFileName);
  for (const char* fileName : {kSendSetFileName, kMenuDataFileName}) {
    const std::string path = SettingsFilePath(run.SavePath, fileName);
    int readSize = 0;
    std::uint8_t* bytes = js_read_file(run.SavePath, fileName, &readSize);
    if (bytes == nullptr || !WriteAll(path.c_str(), bytes, static_cast<std::size_t>(readSize))) {
      std::remove(path.c_str());
    }
    std::free(bytes);
  }
}
