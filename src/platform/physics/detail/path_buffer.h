#pragma once
// PathBuffer: the recorded poses of a kinematic body, oldest first (physics folder only).
//
// A ring over a vector that keeps its room: points are added at the back and dropped at the front
// every frame, and once the room has grown to the longest path seen nothing is allocated again.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <vector>

#include "platform/runtime/pool_allocator.h"

namespace engine {

class PathBuffer {
public:
    struct Point {
        Point() = default;
        Point(double t, const btTransform& p) : time(t), pose(p), rotation(p.getRotation()) {}
        void SetPose(const btTransform& p) {
            pose = p;
            rotation = p.getRotation();
        }
        double time = 0;
        btTransform pose;       // simulated frame
        btQuaternion rotation;  // pose.getRotation(), worked out once
    };

    bool empty() const { return m_size == 0; }
    size_t size() const { return m_size; }
    Point& operator[](size_t i) { return m_items[Slot(i)]; }
    const Point& operator[](size_t i) const { return m_items[Slot(i)]; }
    Point& back() { return (*this)[m_size - 1]; }

    void push_back(const Point& p) {
        if (m_size == m_items.size()) Grow();
        m_items[Slot(m_size)] = p;
        ++m_size;
    }
    void pop_front() {
        m_head = Slot(1);
        --m_size;
    }
    // Drops the second point: the first one takes its place in the ring.
    void erase_second() {
        m_items[Slot(1)] = m_items[m_head];
        pop_front();
    }
    void clear() { m_head = m_size = 0; }

private:
    size_t Slot(size_t i) const {
        const size_t at = m_head + i;
        return at < m_items.size() ? at : at - m_items.size();
    }
    void Grow() {
        std::vector<Point, PoolAllocator<Point>> room(m_items.empty() ? 8 : m_items.size() * 2);
        for (size_t i = 0; i < m_size; ++i) room[i] = (*this)[i];
        m_items.swap(room);
        m_head = 0;
    }

    std::vector<Point, PoolAllocator<Point>> m_items;
    size_t m_head = 0, m_size = 0;
};

}  // namespace engine
