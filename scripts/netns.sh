# Sourced inside a fresh network namespace (unshare --net) by the test environment and
# the run command: loopback up, plus a veth end carrying 127.0.0.2/32, so that a program
# that looks for a non-loopback interface finds 127.0.0.2. Nothing else is reachable.
ip link set lo up
ip link add q7veth0 type veth peer name q7veth1
ip addr add 127.0.0.2/32 dev q7veth0
ip link set q7veth0 up
ip link set q7veth1 up
