#include "tests/portal/TestSessionManager.h"

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/portal/PipeWireHandles.h"

namespace orvix::portaltest {

struct TestSessionManager::Watch {
  portal::ThreadLoopHandle loop;
  portal::ContextHandle context;
  portal::ThreadLoopRun run;
  portal::CoreHandle core;
  portal::ProxyHandle registry;
  spa_hook registryListener{};
  pw_registry_events events{};
  std::uint32_t sourceNode = 0;
  std::set<std::uint32_t> inputNodes;                 // video input streams
  std::map<std::uint32_t, std::uint32_t> sourcePorts;  // output port -> its node (the source's)
  std::map<std::uint32_t, std::uint32_t> inputPorts;   // input port -> its node
  std::set<std::uint32_t> linkedPorts;
  std::vector<portal::ProxyHandle> links;

  ~Watch() {
    portal::ThreadLoopLock lock(run.Running() ? loop.get() : nullptr);
    links.clear();
    if (registry) spa_hook_remove(&registryListener);
    registry.reset();
    core.reset();
  }

  // Links the source's output port to every input port of a video input stream not yet linked.
  void LinkWhatIsReady() {
    if (sourcePorts.empty()) return;
    const std::uint32_t output = sourcePorts.begin()->first;
    for (const auto& [port, node] : inputPorts) {
      if (!inputNodes.count(node) || linkedPorts.count(port)) continue;
      const std::string outNode = std::to_string(sourceNode), outPort = std::to_string(output),
                        inNode = std::to_string(node), inPort = std::to_string(port);
      portal::PropertiesHandle properties(pw_properties_new(
          PW_KEY_LINK_OUTPUT_NODE, outNode.c_str(), PW_KEY_LINK_OUTPUT_PORT, outPort.c_str(), PW_KEY_LINK_INPUT_NODE,
          inNode.c_str(), PW_KEY_LINK_INPUT_PORT, inPort.c_str(), nullptr));
      auto* link = static_cast<pw_proxy*>(
          pw_core_create_object(core.get(), "link-factory", PW_TYPE_INTERFACE_Link, PW_VERSION_LINK, &properties->dict, 0));
      if (!link) continue;
      links.emplace_back(link);
      linkedPorts.insert(port);
    }
  }
};

struct ManagerCallbacks {
  static void Global(void* data, std::uint32_t id, std::uint32_t, const char* type, std::uint32_t,
                     const spa_dict* props) {
    auto* watch = static_cast<TestSessionManager::Watch*>(data);
    const auto value = [&](const char* key) -> std::string {
      const char* v = props ? spa_dict_lookup(props, key) : nullptr;
      return v ? v : "";
    };
    if (std::strcmp(type, PW_TYPE_INTERFACE_Node) == 0) {
      if (value(PW_KEY_MEDIA_CLASS) == "Stream/Input/Video") watch->inputNodes.insert(id);
    } else if (std::strcmp(type, PW_TYPE_INTERFACE_Port) == 0) {
      const std::string node = value(PW_KEY_NODE_ID);
      if (node.empty()) return;
      const auto nodeId = static_cast<std::uint32_t>(std::stoul(node));
      if (value(PW_KEY_PORT_DIRECTION) == "out" && nodeId == watch->sourceNode) watch->sourcePorts[id] = nodeId;
      if (value(PW_KEY_PORT_DIRECTION) == "in") watch->inputPorts[id] = nodeId;
    }
    watch->LinkWhatIsReady();
  }
  // A node or port that goes takes its links along; its id may come back
  // for a new one, to be linked anew.
  static void GlobalRemoved(void* data, std::uint32_t id) {
    auto* watch = static_cast<TestSessionManager::Watch*>(data);
    watch->inputNodes.erase(id);
    watch->inputPorts.erase(id);
    watch->sourcePorts.erase(id);
    watch->linkedPorts.erase(id);
  }
};

TestSessionManager::TestSessionManager(int fd, std::uint32_t sourceNode) : watch_(std::make_unique<Watch>()) {
  portal::InitPipeWire();
  Watch& w = *watch_;
  w.sourceNode = sourceNode;
  w.loop.reset(pw_thread_loop_new("test-manager", nullptr));
  if (w.loop) w.context.reset(pw_context_new(pw_thread_loop_get_loop(w.loop.get()), nullptr, 0));
  if (!w.context || !w.run.Start(w.loop.get())) return;
  portal::ThreadLoopLock lock(w.loop.get());
  w.core.reset(pw_context_connect_fd(w.context.get(), fd, nullptr, 0));
  if (!w.core) return;
  w.registry.reset(reinterpret_cast<pw_proxy*>(pw_core_get_registry(w.core.get(), PW_VERSION_REGISTRY, 0)));
  if (!w.registry) return;
  w.events.version = PW_VERSION_REGISTRY_EVENTS;
  w.events.global = &ManagerCallbacks::Global;
  w.events.global_remove = &ManagerCallbacks::GlobalRemoved;
  pw_registry_add_listener(reinterpret_cast<pw_registry*>(w.registry.get()), &w.registryListener, &w.events, &w);
  failed_ = false;
}

TestSessionManager::~TestSessionManager() { watch_.reset(); }

int TestSessionManager::LinksMade() const {
  portal::ThreadLoopLock lock(watch_->loop.get());
  return static_cast<int>(watch_->links.size());
}

}  // namespace orvix::portaltest
