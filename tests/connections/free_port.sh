# Sourced: free_port prints a UDP port no socket holds now. The headless runner keeps a
# program's output until it ends, so a sketch cannot tell a test the port it picked; another
# suite taking this one in the next moment would fail the sketch's setup and the test with it.
free_port() {
  local port hex
  for _ in $(seq 50); do
    port=$((20000 + RANDOM % 40000))
    hex=$(printf ':%04X ' "$port")
    grep -q "$hex" /proc/net/udp /proc/net/udp6 2>/dev/null || break
  done
  echo "$port"
}
