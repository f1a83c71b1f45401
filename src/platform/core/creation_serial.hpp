#pragma once
#include <atomic>
#include <cstdint>

/// A number each object takes as it is made, copies included, counting up from 1. Sorting by it
/// orders things by age, which stays the same from run to run where their addresses do not.
class CreationSerial {
 public:
  CreationSerial() : value_(Next()) {}
  CreationSerial(const CreationSerial&) : value_(Next()) {}
  CreationSerial& operator=(const CreationSerial&) { return *this; }
  uint64_t value() const { return value_; }

 private:
  static uint64_t Next() {
    static std::atomic<uint64_t> last{0};
    return ++last;
  }
  uint64_t value_;
};
