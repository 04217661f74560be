/* map_timer: starts one program on the current X display and measures how
 * long it takes to map its first top-level window, and how much resident
 * memory it holds a moment later. Used by bench/startup; one run per call.
 *
 *   map_timer [--timeout SECONDS] [--settle SECONDS] [--comm NAME] [--list] [--close]
 *             [--server-pid PID] -- PROGRAM [ARGS...]
 *
 * Prints one line of key=value pairs on stdout, for example
 *   status=ok map_ms=182.41 cpu_ms=150.20 wait_ms=12.03 rss_kib=61234 anon_kib=9120 pid=4711
 *     pid_from=child tree_rss_kib=61234 procs=1
 *   status=timeout
 *   status=exited code=1
 *   status=exec-failed errno=2
 * followed, with --list, by one "proc pid=... comm=... rss_kib=..." line per
 * process of the program's tree, and, with --close, by "closed=yes" or
 * "closed=no".
 *
 * With --reaper it only runs COMMAND and keeps everything COMMAND starts in
 * its own tree until it is told to stop (see runReaper).
 *
 * How it measures:
 * - Root's SubstructureNotify is selected (and the request flushed) before
 *   the fork, so no CreateNotify/MapNotify of the program can be missed.
 * - The child takes CLOCK_MONOTONIC just before execvp and hands it to the
 *   parent through a close-on-exec pipe; the pipe closing without a second
 *   message means the exec succeeded.
 * - "Mapped" is the first MapNotify of a child of the root, created after the
 *   launch, that is not override-redirect (menus, tooltips and splash-like
 *   popups are override-redirect; a main window is not). No window manager
 *   runs, so MapNotify follows the client's MapWindow directly.
 * - The time is taken when the event is read, i.e. after the X server has
 *   mapped the window: it includes everything the program did before.
 * - cpu_ms is the CPU time the launched tree's live threads had used when the
 *   map was seen, wait_ms the time they were runnable but waiting for a CPU
 *   (both from schedstat; threads that already ended are not counted).
 *   With --server-pid, server_ms is the CPU time the X server (that pid)
 *   used between the fork and the map, for this program or anyone else.
 * - rss_kib is VmRSS and anon_kib RssAnon (the private part, heap and
 *   stacks) of the measured process; tree_rss_kib adds up VmRSS over every
 *   process of the launched tree, so shared pages count more than once.
 * - The measured process is, in order of preference: the _NET_WM_PID of the
 *   mapped window when it lies in the launched tree; the process of the tree
 *   whose comm equals --comm; the launched child itself. This copes with
 *   wrappers (dbus-run-session, shell scripts) and programs that fork.
 * - This process makes itself a child subreaper, so programs that double-fork
 *   stay in its tree; at the end every process of the tree gets SIGTERM, then
 *   SIGKILL after two seconds, and all are reaped. With --close the window is
 *   first asked to close (WM_DELETE_WINDOW), as a user would, so the program
 *   saves its settings; "closed=yes" follows when it ended within 5 s.
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/select.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMaxProcs = 1024, kMaxCreated = 4096 };

static double nowMs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

static volatile sig_atomic_t stopRequested = 0;
static void onStopSignal(int sig) {
  (void)sig;
  stopRequested = 1;
}

static void sleepMs(long ms) {
  struct timespec ts = {ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

/* The same, but cut short by SIGINT/SIGTERM. */
static void sleepUnlessStopped(long ms) {
  struct timespec ts = {ms / 1000, (ms % 1000) * 1000000L};
  while (!stopRequested && nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

static void catchStopSignals(void) {
  struct sigaction sa;
  memset(&sa, 0, sizeof sa);
  sa.sa_handler = onStopSignal; /* no SA_RESTART: blocking calls must return */
  sigaction(SIGTERM, &sa, NULL);
  sigaction(SIGINT, &sa, NULL);
}

/* Reads "Key:   value" from /proc/PID/status; -1 when absent. */
static long statusField(pid_t pid, const char* key) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  char line[256];
  long value = -1;
  size_t keyLen = strlen(key);
  while (fgets(line, sizeof line, f)) {
    if (strncmp(line, key, keyLen) == 0 && line[keyLen] == ':') {
      value = strtol(line + keyLen + 1, NULL, 10);
      break;
    }
  }
  fclose(f);
  return value;
}

static void readComm(pid_t pid, char* out, size_t size) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/comm", (int)pid);
  out[0] = '\0';
  FILE* f = fopen(path, "r");
  if (!f) return;
  if (fgets(out, (int)size, f)) out[strcspn(out, "\n")] = '\0';
  fclose(f);
}

/* Every live (or not yet reaped) process whose parent chain reaches ROOT,
 * ROOT itself excluded. */
static int collectDescendants(pid_t root, pid_t* out, int max) {
  enum { kScan = kMaxProcs * 4 };
  static pid_t pids[kScan];
  static pid_t parents[kScan];
  int n = 0;
  DIR* d = opendir("/proc");
  if (!d) return 0;
  struct dirent* e;
  while ((e = readdir(d)) && n < kScan) {
    char* end;
    long pid = strtol(e->d_name, &end, 10);
    if (*end != '\0' || pid <= 0) continue;
    long ppid = statusField((pid_t)pid, "PPid");
    if (ppid < 0) continue;
    pids[n] = (pid_t)pid;
    parents[n] = (pid_t)ppid;
    n++;
  }
  closedir(d);

  int count = 0;
  for (int i = 0; i < n && count < max; i++)
    if (parents[i] == root) out[count++] = pids[i];
  for (int scan = 0; scan < count && count < max; scan++) {
    for (int i = 0; i < n && count < max; i++) {
      if (parents[i] == out[scan]) out[count++] = pids[i];
    }
  }
  return count;
}

/* Adds up, over the live threads of PID, the time spent on a CPU and the time
 * spent runnable but waiting for one (/proc/PID/task/TID/schedstat, ns). */
static void addSchedTimes(pid_t pid, double* cpuMs, double* waitMs) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
  DIR* d = opendir(path);
  if (!d) return;
  struct dirent* e;
  while ((e = readdir(d))) {
    if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
    char file[320];
    snprintf(file, sizeof file, "/proc/%d/task/%s/schedstat", (int)pid, e->d_name);
    FILE* f = fopen(file, "r");
    if (!f) continue;
    unsigned long long onCpu = 0, waiting = 0;
    if (fscanf(f, "%llu %llu", &onCpu, &waiting) == 2) {
      *cpuMs += (double)onCpu / 1e6;
      *waitMs += (double)waiting / 1e6;
    }
    fclose(f);
  }
  closedir(d);
}

static int inList(pid_t pid, const pid_t* list, int n) {
  for (int i = 0; i < n; i++)
    if (list[i] == pid) return 1;
  return 0;
}

static long windowPid(Display* dpy, Window w) {
  Atom netWmPid = XInternAtom(dpy, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char* data = NULL;
  long pid = -1;
  if (XGetWindowProperty(dpy, w, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                         &data) == Success &&
      data && type == XA_CARDINAL && format == 32 && items == 1) {
    pid = (long)*(unsigned long*)data;
  }
  if (data) XFree(data);
  return pid;
}

static void reapAll(void) {
  while (waitpid(-1, NULL, WNOHANG) > 0) {
  }
}

/* SIGTERM to every descendant, SIGKILL to what is left after two seconds.
 * Being a subreaper, this process inherits the orphans and reaps them too. */
static void stopTree(pid_t child) {
  pid_t tree[kMaxProcs];
  int n = collectDescendants(getpid(), tree, kMaxProcs);
  kill(-child, SIGTERM);
  for (int i = 0; i < n; i++) kill(tree[i], SIGTERM);
  double deadline = nowMs() + 2000.0;
  for (;;) {
    reapAll();
    n = collectDescendants(getpid(), tree, kMaxProcs);
    if (n == 0) break;
    if (nowMs() > deadline) {
      kill(-child, SIGKILL);
      for (int i = 0; i < n; i++) kill(tree[i], SIGKILL);
      deadline = nowMs() + 2000.0; /* once more for anything forked meanwhile */
    }
    sleepMs(20);
  }
}

/* Asks the window to close the way a window manager's close button does
 * (WM_DELETE_WINDOW), so the program can save its settings, and waits up to
 * WAIT_MS for the whole tree to end. 1 when it ended. */
static int closePolitely(Display* dpy, Window w, long waitMs) {
  Atom deleteWindow = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
  Atom* protocols = NULL;
  int count = 0;
  int supported = 0;
  if (XGetWMProtocols(dpy, w, &protocols, &count)) {
    for (int i = 0; i < count; i++)
      if (protocols[i] == deleteWindow) supported = 1;
    XFree(protocols);
  }
  if (!supported) return 0;
  XEvent ev;
  memset(&ev, 0, sizeof ev);
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = (long)deleteWindow;
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, w, False, NoEventMask, &ev);
  XFlush(dpy);
  double deadline = nowMs() + (double)waitMs;
  while (nowMs() < deadline) {
    reapAll();
    pid_t rest[1];
    if (collectDescendants(getpid(), rest, 1) == 0) return 1;
    sleepMs(20);
  }
  return 0;
}

/* --reaper: runs COMMAND (a session bus) and adopts whatever it starts: bus
 * activation double-forks its services away, and without a subreaper they
 * would outlive the benchmark. On SIGTERM/SIGINT, or when COMMAND ends, the
 * whole tree is stopped and reaped. */
static int runReaper(char** command) {
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  catchStopSignals();
  pid_t child = fork();
  if (child < 0) {
    perror("map_timer: fork");
    return 2;
  }
  if (child == 0) {
    setpgid(0, 0);
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    execvp(command[0], command);
    perror("map_timer: exec");
    _exit(127);
  }
  setpgid(child, child);
  while (!stopRequested) {
    pid_t done = waitpid(-1, NULL, 0);
    if (done == child) break;
    if (done < 0 && errno == ECHILD) break;
  }
  stopTree(child);
  return 0;
}

static void usage(FILE* out) {
  fprintf(
      out,
      "usage: map_timer [--timeout SECONDS] [--settle SECONDS] [--comm NAME] [--list] [--close]\n"
      "                 [--server-pid PID] -- PROGRAM [ARGS...]\n"
      "       map_timer --reaper -- COMMAND [ARGS...]\n");
}

/* What the command line asks for. */
struct Options {
  double timeoutS;
  double settleS;
  const char* comm;
  pid_t serverPid;
  int list;
  int closeFirst;
  int reaper;
  char** command; /* PROGRAM [ARGS...] or, with --reaper, COMMAND [ARGS...] */
};

/* Fills OPTIONS from the command line. -1 when the program is to run, else
 * the status to exit with at once (--help, a wrong command line). */
static int readOptions(int argc, char** argv, struct Options* options) {
  *options = (struct Options){.timeoutS = 20.0, .settleS = 1.0};
  int i = 1;
  for (; i < argc; i++) {
    if (strcmp(argv[i], "--") == 0) {
      i++;
      break;
    } else if (strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
      options->timeoutS = atof(argv[++i]);
    } else if (strcmp(argv[i], "--settle") == 0 && i + 1 < argc) {
      options->settleS = atof(argv[++i]);
    } else if (strcmp(argv[i], "--comm") == 0 && i + 1 < argc) {
      options->comm = argv[++i];
    } else if (strcmp(argv[i], "--server-pid") == 0 && i + 1 < argc) {
      options->serverPid = (pid_t)atoi(argv[++i]);
    } else if (strcmp(argv[i], "--list") == 0) {
      options->list = 1;
    } else if (strcmp(argv[i], "--close") == 0) {
      options->closeFirst = 1;
    } else if (strcmp(argv[i], "--reaper") == 0) {
      options->reaper = 1;
    } else if (strcmp(argv[i], "--help") == 0) {
      usage(stdout);
      return 0;
    } else {
      usage(stderr);
      return 2;
    }
  }
  if (i >= argc) {
    usage(stderr);
    return 2;
  }
  options->command = argv + i;
  return -1;
}

/* Opens the display with root's SubstructureNotify selected and the request
 * flushed, before anything is launched; NULL when it cannot be opened. */
static Display* openDisplayWatchingRoot(void) {
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fprintf(stderr, "map_timer: cannot open display %s\n",
            getenv("DISPLAY") ? getenv("DISPLAY") : "(unset)");
    return NULL;
  }
  fcntl(ConnectionNumber(dpy), F_SETFD, FD_CLOEXEC);
  XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
  XSync(dpy, False);
  return dpy;
}

/* Starts COMMAND in its own process group and sets *CHILD and *T0, the time
 * the child took just before execvp. -1 when it runs, else the status to
 * exit with (the status line printed where there is one). */
static int launch(char** command, pid_t* child, double* t0) {
  int startPipe[2];
  if (pipe2(startPipe, O_CLOEXEC) != 0) {
    perror("map_timer: pipe");
    return 2;
  }
  *child = fork();
  if (*child < 0) {
    perror("map_timer: fork");
    return 2;
  }
  if (*child == 0) {
    /* Own process group, so the whole program can be signalled at once. */
    setpgid(0, 0);
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    close(startPipe[0]);
    double started = nowMs();
    if (write(startPipe[1], &started, sizeof started) != sizeof started) _exit(127);
    execvp(command[0], command);
    int err = errno;
    if (write(startPipe[1], &err, sizeof err) != sizeof err) _exit(127);
    _exit(127);
  }
  setpgid(*child, *child); /* the same, from this side, to avoid a race */
  close(startPipe[1]);

  if (read(startPipe[0], t0, sizeof *t0) != sizeof *t0) {
    printf("status=fork-failed\n");
    return 1;
  }
  int execErr = 0;
  ssize_t got = read(startPipe[0], &execErr, sizeof execErr);
  close(startPipe[0]);
  if (got == sizeof execErr) {
    waitpid(*child, NULL, 0);
    printf("status=exec-failed errno=%d\n", execErr);
    return 1;
  }
  return -1;
}

/* How the wait for the first window ended. */
struct MapWait {
  Window mapped; /* 0: none was mapped */
  double mapMs;  /* from the exec to the map */
  int exited;    /* the launched child ended, with exitCode */
  int exitCode;
};

/* Whether the event maps one of the CREATED children of ROOT, not
 * override-redirect; CreateNotify events of root's children add to CREATED. */
static int mapsACreatedWindow(const XEvent* ev, Window root, Window* created, int* createdCount) {
  if (ev->type == CreateNotify && ev->xcreatewindow.parent == root) {
    if (*createdCount < kMaxCreated) created[(*createdCount)++] = ev->xcreatewindow.window;
  } else if (ev->type == MapNotify && ev->xmap.event == root && !ev->xmap.override_redirect) {
    for (int c = 0; c < *createdCount; c++) {
      if (created[c] == ev->xmap.window) return 1;
    }
  }
  return 0;
}

/* Reads X events until the launched program maps its first top-level
 * window, the whole tree has ended, DEADLINE (nowMs) has passed or a stop
 * signal came. */
static struct MapWait waitForMap(Display* dpy, pid_t child, double t0, double deadline) {
  Window created[kMaxCreated];
  int createdCount = 0;
  struct MapWait wait = {0, -1, 0, 0};
  Window root = DefaultRootWindow(dpy);
  int fd = ConnectionNumber(dpy);
  while (!wait.mapped) {
    while (XPending(dpy) && !wait.mapped) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      if (mapsACreatedWindow(&ev, root, created, &createdCount)) {
        wait.mapped = ev.xmap.window;
        wait.mapMs = nowMs() - t0;
      }
    }
    if (wait.mapped || stopRequested) break;
    int wstatus;
    if (!wait.exited && waitpid(child, &wstatus, WNOHANG) == child) {
      wait.exited = 1;
      wait.exitCode = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    }
    if (wait.exited) {
      /* A launcher that forked and returned leaves its program to us. */
      reapAll();
      pid_t rest[1];
      if (collectDescendants(getpid(), rest, 1) == 0) break;
    }
    double left = deadline - nowMs();
    if (left <= 0) break;
    /* Short waits so a dying child is noticed; an X event wakes us at once. */
    double waitMs = left < 50.0 ? left : 50.0;
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(fd, &fds);
    struct timeval tv = {0, (long)(waitMs * 1000.0)};
    select(fd + 1, &fds, NULL, NULL, &tv);
  }
  return wait;
}

/* No window was mapped: "status=exited" when the whole tree ended by
 * itself, else "status=timeout"; the tree is stopped either way. */
static int reportNoMap(Display* dpy, pid_t child, const struct MapWait* wait) {
  pid_t rest[1];
  int leftOver = collectDescendants(getpid(), rest, 1);
  stopTree(child);
  if (wait->exited && leftOver == 0)
    printf("status=exited code=%d\n", wait->exitCode);
  else
    printf("status=timeout\n");
  XCloseDisplay(dpy);
  return 1;
}

/* CPU time up to the map, summed over the launched tree: unlike the wall
 * time it hardly changes when other work competes for the CPUs, and the
 * wait time says how much that competition cost this run. */
static void treeSchedTimes(double* cpuMs, double* waitMs) {
  pid_t tree[kMaxProcs];
  int n = collectDescendants(getpid(), tree, kMaxProcs);
  for (int p = 0; p < n; p++) addSchedTimes(tree[p], cpuMs, waitMs);
}

/* The process whose memory is reported: the window's _NET_WM_PID when it
 * lies in TREE, else the process of TREE named COMM, else CHILD. *FROM says
 * which. */
static pid_t measuredProcess(const pid_t* tree, int n, pid_t child, long wmPid, const char* comm,
                             const char** from) {
  *from = "child";
  if (wmPid > 0 && inList((pid_t)wmPid, tree, n)) {
    *from = "net_wm_pid";
    return (pid_t)wmPid;
  }
  if (comm) {
    for (int p = 0; p < n; p++) {
      char name[64];
      readComm(tree[p], name, sizeof name);
      if (strcmp(name, comm) == 0) {
        *from = "comm";
        return tree[p];
      }
    }
  }
  return child;
}

/* The times measured up to the map. */
struct Times {
  double mapMs;
  double cpuMs;
  double waitMs;
  double serverMs; /* printed only with --server-pid */
};

/* The "status=ok" line: the times, and the memory of the measured process
 * and of the whole TREE. */
static void printMeasurement(const struct Times* times, const struct Options* options,
                             const pid_t* tree, int n, pid_t measured, const char* from) {
  long rss = statusField(measured, "VmRSS");
  long rssAnon = statusField(measured, "RssAnon");
  long treeRss = 0;
  for (int p = 0; p < n; p++) {
    long r = statusField(tree[p], "VmRSS");
    if (r > 0) treeRss += r;
  }
  printf("status=ok map_ms=%.2f cpu_ms=%.2f wait_ms=%.2f", times->mapMs, times->cpuMs,
         times->waitMs);
  if (options->serverPid > 0) printf(" server_ms=%.2f", times->serverMs);
  printf(" rss_kib=%ld anon_kib=%ld pid=%d pid_from=%s tree_rss_kib=%ld procs=%d\n", rss, rssAnon,
         (int)measured, from, treeRss, n);
}

/* --list: one line per process of the tree. */
static void printTree(const pid_t* tree, int n) {
  for (int p = 0; p < n; p++) {
    char name[64];
    readComm(tree[p], name, sizeof name);
    printf("proc pid=%d comm=%s rss_kib=%ld\n", (int)tree[p], name, statusField(tree[p], "VmRSS"));
  }
}

int main(int argc, char** argv) {
  struct Options options;
  int status = readOptions(argc, argv, &options);
  if (status >= 0) return status;
  if (options.reaper) return runReaper(options.command);

  Display* dpy = openDisplayWatchingRoot();
  if (!dpy) return 2;
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  /* Interrupted (Ctrl-C in bench/startup), it still stops the program. */
  catchStopSignals();

  /* The X server's own CPU time over the launch: work a program hands to the
   * server (core fonts, server-side drawing) is not in its own cpu_ms. */
  double serverCpuBefore = 0, serverWait = 0;
  if (options.serverPid > 0) addSchedTimes(options.serverPid, &serverCpuBefore, &serverWait);

  pid_t child = 0;
  double t0 = 0;
  status = launch(options.command, &child, &t0);
  if (status >= 0) return status;

  const struct MapWait wait = waitForMap(dpy, child, t0, t0 + options.timeoutS * 1000.0);
  if (stopRequested) {
    stopTree(child);
    return 130;
  }
  if (!wait.mapped) return reportNoMap(dpy, child, &wait);

  struct Times times = {wait.mapMs, 0, 0, 0};
  treeSchedTimes(&times.cpuMs, &times.waitMs);
  if (options.serverPid > 0) {
    addSchedTimes(options.serverPid, &times.serverMs, &serverWait);
    times.serverMs -= serverCpuBefore;
  }
  long wmPid = windowPid(dpy, wait.mapped);
  sleepUnlessStopped((long)(options.settleS * 1000.0));
  if (stopRequested) {
    stopTree(child);
    return 130;
  }

  pid_t tree[kMaxProcs];
  int n = collectDescendants(getpid(), tree, kMaxProcs);
  const char* from = NULL;
  pid_t measured = measuredProcess(tree, n, child, wmPid, options.comm, &from);
  printMeasurement(&times, &options, tree, n, measured, from);
  if (options.list) printTree(tree, n);
  if (options.closeFirst)
    printf("closed=%s\n", closePolitely(dpy, wait.mapped, 5000) ? "yes" : "no");
  fflush(stdout);

  stopTree(child);
  XCloseDisplay(dpy);
  return 0;
}
