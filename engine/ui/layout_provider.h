#pragma once
// What a component tells layout groups and size fitters about the size its object would like,
// per axis (0 horizontal, 1 vertical). A negative value means "no opinion". When several
// components of one object give a value, the highest priority wins and equal priorities take the
// largest; with no opinion at all a size is 0.

namespace zorvik {

class Component;

class LayoutProvider {
public:
    virtual ~LayoutProvider() = default;
    // The component that gives these sizes (switched off, it gives none).
    virtual const Component& LayoutOwner() const = 0;
    virtual float GetMinSize(int axis) const = 0;
    virtual float GetPreferredSize(int axis) const = 0;
    virtual float GetFlexibleSize(int axis) const = 0;
    virtual int LayoutPriority() const = 0;
};

}  // namespace zorvik
