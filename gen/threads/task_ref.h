// A task of a piece of work that workers share (workers.h), by reference.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace rotxor {

// A task, task(k, worker), by reference: nothing is copied or allocated, so that work can be
// shared out when no memory is left. The callable must outlive the call it is passed to.
class TaskRef {
 public:
  template <class Task>
  requires(!std::is_same_v<std::remove_cvref_t<Task>, TaskRef>)
      // NOLINTNEXTLINE(bugprone-forwarding-reference-overload): excluded by the constraint
      TaskRef(Task&& task)  // NOLINT(google-explicit-constructor): a lambda stands for a task
      : callable_(const_cast<void*>(static_cast<const void*>(std::addressof(task)))),
        call_([](void* callable, size_t k, unsigned worker) {
          (*static_cast<std::remove_reference_t<Task>*>(callable))(k, worker);
        }) {}

  void operator()(size_t k, unsigned worker) const { call_(callable_, k, worker); }

 private:
  void* callable_;
  void (*call_)(void*, size_t, unsigned);
};

}  // namespace rotxor
