#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

/// A stable sort that allocates nothing once `scratch` has grown to the largest list it has
/// sorted (std::stable_sort asks the heap for a buffer on every call, and the renderer sorts
/// every frame). A bottom-up merge sort: it never reads outside the list, even when `less` is
/// not a strict weak order (a NaN depth, say), where std::sort may.
template <class T, class Less>
void StableSort(std::vector<T>& items, std::vector<T>& scratch, Less less) {
  const size_t n = items.size();
  if (n < 2) return;
  scratch.resize(n);
  std::vector<T>* from = &items;
  std::vector<T>* to = &scratch;
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      size_t a = lo, b = mid, out = lo;
      // Taking from the left run unless the right one's is strictly less keeps ties in order.
      while (a < mid && b < hi) (*to)[out++] = less((*from)[b], (*from)[a]) ? (*from)[b++] : (*from)[a++];
      while (a < mid) (*to)[out++] = (*from)[a++];
      while (b < hi) (*to)[out++] = (*from)[b++];
    }
    std::swap(from, to);
  }
  if (from != &items) items.swap(scratch);
}
