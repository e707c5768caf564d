#pragma once
// ListPool<T>: shared temporary lists, so hierarchy searches, layout passes and explosions do not
// allocate a list per use.
//
//   std::vector<Cloud*>* hits = ListPool<Cloud*>::Pop();   // empty
//   ... fill, use ...
//   ListPool<Cloud*>::Push(hits);                          // emptied, kept for the next Pop
//
//   { auto lease = ListPool<int>::Lease(); lease->push_back(3); }   // pushed back at scope end
//
// Contracts:
// - Pop() gives an empty list (a reused one keeps its capacity). Push(list) empties it and keeps it;
//   pushing a list twice, or one that did not come from Pop, is refused (CSObjectPool's log line).
// - Take, use and push back within one operation; the lists live until the program ends.
// - Main thread only.

#include <vector>

#include "framework/pool/cs_object_pool.h"

template <class T>
class ListPool {
public:
    static std::vector<T>* Pop() { return Pool().Pop(); }
    static void Push(std::vector<T>* list) { Pool().Push(list); }

    // A list that goes back to the pool when the lease ends.
    class Lease {
    public:
        Lease() : mList(Pop()) {}
        ~Lease() { Push(mList); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() const { return *mList; }
        std::vector<T>* operator->() const { return mList; }
        std::vector<T>* get() const { return mList; }

    private:
        std::vector<T>* mList;
    };

private:
    static CSObjectPool<std::vector<T>>& Pool() {
        static CSObjectPool<std::vector<T>> pool(nullptr, [](std::vector<T>& list) { list.clear(); });
        return pool;
    }
};
