// The errorlevel ladder batch file through the command interpreter, beside dash running the same
// logic as an if/elif chain with the same report files, in one run:
//
//   vorbcmd /C LADDER.BAT     echo off, cls, PKZIP -v TEST.ZIP, the 37 ladder lines, :OK, :EXIT
//   dash ladder.sh            printf (the cls), pkzip -v TEST.ZIP, if [ $rc -ge 52 ] ... elif ...
//   fi
//
// "pkzip" is a copy of /bin/true in the last of 12 PATH folders; the 11 before it hold about
// 3,000 program names between them, as a Debian system's folders do, so both searches pass them
// all. Runs alternate (interpreter, dash, interpreter, ...); each run's CPU time (user + system,
// from wait4) and wall time are taken, and the medians compared.
//
// Then a batch file of 10,000 GOTOs, each to the label on the next line of a 20,000-line file
// (a search from the top for every GOTO would read 50 million lines).
//
//   ladder_bench [RUNS]   (default 300)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "error_ladder.h"

namespace {

namespace fs = std::filesystem;

// Program names in each of the 11 folders before the one that holds pkzip.
constexpr int kFolderSizes[] = {2, 19, 176, 1289, 176, 1289, 2, 2, 18, 40, 60};

struct Sample {
  double cpu_ms = 0;
  double wall_ms = 0;
};

double Milliseconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// Runs a program in `folder` with only PATH in its environment, output to /dev/null.
Sample Run(const fs::path& folder, const std::string& path, std::vector<std::string> args) {
  std::string path_setting = "PATH=" + path;
  char* envp[] = {path_setting.data(), nullptr};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    if (chdir(folder.c_str()) != 0) _exit(126);
    execve(argv[0], argv.data(), envp);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed (status %d)\n", argv[0], status);
    std::exit(1);
  }
  if (fs::exists(folder / "$qrt$.err")) {
    std::fprintf(stderr, "%s wrote an error report for exit code 0\n", argv[0]);
    std::exit(1);
  }
  return Sample{Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime),
                std::chrono::duration<double, std::milli>(end - start).count()};
}

void WriteBatch(const fs::path& file) {
  std::ofstream batch(file, std::ios::binary);
  batch << "echo off\r\ncls\r\nPKZIP -v TEST.ZIP\r\n";
  for (const std::string& line : testing_support::kLadder) batch << line << "\r\n";
  batch << ":OK\r\n:EXIT\r\n";
}

// The ladder's logic for dash: the same tests in the same order, the same report texts (with the
// blank that the batch file's echo keeps before ">"), the same files.
void WriteScript(const fs::path& file) {
  std::ofstream script(file, std::ios::binary);
  script << "printf '\\033[2J\\033[H'\n"
            "pkzip -v TEST.ZIP\n"
            "rc=$?\n"
            "if [ $rc -ge 52 ]; then echo; "
            "echo 'UNKNOWN/UNDOCUMENTED PKZIP ERROR CONDITION ' > '$qrt$.err'\n"
            "elif [ $rc -ge 51 ]; then echo 'Unexpected EOF in ZIP file <?> ' > '$qrt$.err'\n"
            "elif [ $rc -ge 50 ]; then echo 'DISK FULL: ABORT ' > '$qrt$.err'\n"
            "elif [ $rc -ge 10 ]; then "
            "echo 'Bad Parameter Specified! (PKZIP v1.00+ REQUIRED) ' > '$qrt$.err'\n"
            "elif [ $rc -ge 9 ]; then echo 'File not found -- NO ZIP FILES FOUND! ' > '$qrt$.err'\n"
            "elif [ $rc -ge 4 ]; then echo; "
            "echo 'Insufficient Memory for Operation ' > '$qrt$.err'\n"
            "elif [ $rc -ge 2 ]; then echo 'Error in ZIP File ' > '$qrt$.err'\n"
            "elif [ $rc -ge 1 ]; then echo '--* POSSIBLE ERROR:  WARNING CONDITION ALERT *--'; "
            "echo '--*   Press any key to attempt to continue   *--'; read -r key\n"
            "fi\n";
}

void WriteGotoBatch(const fs::path& file, int gotos) {
  std::ofstream batch(file, std::ios::binary);
  batch << "@echo off\r\n";
  for (int i = 0; i < gotos; ++i) batch << ":L" << i << "\r\ngoto L" << i + 1 << "\r\n";
  batch << ":L" << gotos << "\r\n";
}

// The 12 PATH folders; returns the PATH text.
std::string MakePathFolders(const fs::path& root) {
  std::string path;
  int folder_number = 0;
  for (int size : kFolderSizes) {
    fs::path folder = root / ("path" + std::to_string(++folder_number));
    fs::create_directory(folder);
    for (int i = 0; i < size; ++i) {
      fs::path program =
          folder / ("tool-" + std::to_string(folder_number) + "-" + std::to_string(i));
      std::ofstream(program).put('\n');
      fs::permissions(program, fs::perms::owner_all, fs::perm_options::add);
    }
    path += folder.string() + ":";
  }
  fs::path last = root / "path12";
  fs::create_directory(last);
  fs::copy_file("/bin/true", last / "pkzip");
  return path + last.string();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : 300;
  if (runs < 1) runs = 1;
  const char* base = std::getenv("VORB_BENCH_DIR");
  std::string root_text = std::string(base ? base : "/tmp") + "/ladder-bench-XXXXXX";
  fs::path root = mkdtemp(root_text.data());
  std::string path = MakePathFolders(root);
  fs::path work = root / "work";
  fs::create_directory(work);
  WriteBatch(work / "LADDER.BAT");
  WriteScript(work / "ladder.sh");
  WriteGotoBatch(work / "GOTOS.BAT", 10000);

  std::vector<double> ours_cpu, ours_wall, dash_cpu, dash_wall;
  for (int i = 0; i < runs; ++i) {
    Sample ours = Run(work, path, {VORB_BIN_DIR "/vorbcmd", "/C", "LADDER.BAT"});
    Sample dash = Run(work, path, {"/bin/dash", "ladder.sh"});
    ours_cpu.push_back(ours.cpu_ms);
    ours_wall.push_back(ours.wall_ms);
    dash_cpu.push_back(dash.cpu_ms);
    dash_wall.push_back(dash.wall_ms);
  }
  std::vector<double> goto_cpu, goto_wall;
  for (int i = 0; i < 11; ++i) {
    Sample gotos = Run(work, path, {VORB_BIN_DIR "/vorbcmd", "/C", "GOTOS.BAT"});
    goto_cpu.push_back(gotos.cpu_ms);
    goto_wall.push_back(gotos.wall_ms);
  }
  fs::remove_all(root);

  double cpu_ratio = Median(ours_cpu) / Median(dash_cpu);
  double wall_ratio = Median(ours_wall) / Median(dash_wall);
  std::printf("The ladder batch, 12-entry PATH, %d runs each, medians:\n", runs);
  std::printf("  %-20s CPU %7.3f ms   wall %7.3f ms\n", "vorbcmd /C", Median(ours_cpu),
              Median(ours_wall));
  std::printf("  %-20s CPU %7.3f ms   wall %7.3f ms\n", "dash (if/elif)", Median(dash_cpu),
              Median(dash_wall));
  std::printf("  ratio                CPU %7.2f      wall %7.2f      (goal: CPU <= 1.5)\n",
              cpu_ratio, wall_ratio);
  std::printf("10,000 GOTOs in a 20,000-line batch file, 11 runs, medians:\n");
  std::printf("  %-20s CPU %7.3f ms   wall %7.3f ms\n", "vorbcmd /C", Median(goto_cpu),
              Median(goto_wall));
  return 0;
}
