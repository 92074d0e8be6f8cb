#!/bin/sh
# Hostile clients of the automation server in the real program (under xvfb-run), all on
# 127.0.0.1 and bounded in count and time: 64 connections without the token that announce 64 MiB
# bodies are answered 401 at once, send no body the program keeps, and leave it within 100 MB of
# where it was; 64 connections that trickle their heads keep no client with the token from
# GET /status, and are ended once their heads take longer than the limit.
set -u
program="$1"
. "$(dirname "$0")/automation-rig.sh"

"$program" >"$home/program.log" 2>&1 &
pid=$!
await_server || exit 1

rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status"; }
# Let the program settle after its start before the first reading.
api GET /status >/dev/null
settle
before=$(rss_kib)

# Each client sends its head and then its body, 1 MiB at a time, as long as no answer has come,
# 4 MiB and 5 s at most; prints how many were answered 401 and the megabytes the program took in
# all (before the token was asked first, it read and kept them all).
result=$(python3 - "$port" <<'PY'
import select, socket, sys, threading, time
port = int(sys.argv[1])
head = (b"POST /v1/drawings HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        b"Content-Length: 67108864\r\n\r\n")
chunk = b"a" * (1 << 20)
refused = 0
taken = 0
lock = threading.Lock()
def client():
    global refused, taken
    try:
        s = socket.create_connection(("127.0.0.1", port), timeout=5)
    except OSError:
        return
    sent = 0
    answer = b""
    try:
        s.sendall(head)
        deadline = time.monotonic() + 5
        while sent < (4 << 20) and time.monotonic() < deadline:
            if select.select([s], [], [], 0.01)[0]:
                break
            s.sendall(chunk)
            sent += len(chunk)
    except OSError:
        pass
    try:
        answer = s.recv(4096)
    except OSError:
        pass
    s.close()
    with lock:
        refused += answer.startswith(b"HTTP/1.1 401")
        taken += sent
threads = [threading.Thread(target=client) for _ in range(64)]
for t in threads:
    t.start()
for t in threads:
    t.join()
print(refused, taken >> 20)
PY
)
refused=${result% *}
sent_mib=${result#* }
[ "$refused" = 64 ] || fail "$refused of 64 bodies without the token were answered 401 first"
settle
after=$(rss_kib)
grown=$(( (after - before) / 1024 ))
echo "64 announced 64 MiB bodies without the token: 401 for $refused, $sent_mib MiB accepted by the sockets, VmRSS $((before / 1024)) MB -> $((after / 1024)) MB"
[ "$grown" -lt 100 ] || fail "the program grew by $grown MB"

# 64 heads that trickle in, one line a second, while a client with the token asks for the status
# now and again; the trickling heads are ended at the 10 s limit, long before their 20 lines.
python3 - "$port" "$token" <<'PY' || fail "trickling heads locked out a client with the token, or were not ended"
import select, socket, subprocess, sys, threading, time
port, token = int(sys.argv[1]), sys.argv[2]
ended = []
lock = threading.Condition()
sent = [0]
def trickle():
    try:
        s = socket.create_connection(("127.0.0.1", port), timeout=5)
        s.sendall(b"GET /status HTTP/1.1\r\nHost: 127.0.0.1\r\n")
        start = time.monotonic()
        for line in range(20):
            # The hostile client's own pace, what the server is tried against: a line a second,
            # or at once when the server has ended the head (the socket then reads as closed).
            if select.select([s], [], [], 1)[0] and s.recv(1, socket.MSG_PEEK) == b"":
                raise ConnectionResetError
            s.sendall(b"X-Slow: %d\r\n" % line)
            with lock:
                sent[0] += 1
                lock.notify_all()
            s.setblocking(False)
            try:
                if s.recv(1, socket.MSG_PEEK) == b"":
                    raise ConnectionResetError
            except BlockingIOError:
                pass
            s.setblocking(True)
    except OSError:
        with lock:
            ended.append(time.monotonic() - start)
            lock.notify_all()
        return
    s.close()
threads = [threading.Thread(target=trickle) for _ in range(64)]
for t in threads:
    t.start()
failed = 0
for attempt in range(3):
    # Each ask comes once the heads have trickled two more lines each (or have been ended).
    with lock:
        lock.wait_for(lambda: sent[0] + 20 * len(ended) >= 64 * 2 * (attempt + 1), timeout=30)
    code = subprocess.run(["curl", "-s", "-o", "/dev/null", "-w", "%{http_code}", "--max-time", "5",
                           "-H", "Authorization: Bearer " + token, "http://127.0.0.1:%d/status" % port],
                          capture_output=True, text=True).stdout
    print("GET /status with the token while 64 heads trickle:", code)
    failed += code != "200"
for t in threads:
    t.join()
print("trickling heads ended:", len(ended), "of 64, the last after %.1f s" % max(ended, default=0))
sys.exit(1 if failed or len(ended) != 64 or max(ended) > 16 else 0)
PY

answer=$(api GET /status)
[ "$(status_of "$answer")" = 200 ] || fail "the status answered $answer afterwards"
kill -TERM "$pid"
wait "$pid"
pid=

[ "$failures" -eq 0 ] && echo "automation hostile clients: all checks passed"
exit "$failures"
