// Field reflection (the visitor; include engine/content/Fields.h to use it). A component or record lists its editor
// fields once, in declared order:
//
//   void Describe(Fields& f) override {
//     f("speed", speed);
//     f("patrolPoints", patrolPoints, Field::NonEmpty);
//     f("count", count, Range{1, 1000});
//   }
//
// The same list serves scene loading, Instantiate's copy, the record
// serializer, `--check` and the scenario runner.
#pragma once

#include <limits>
#include <string>
#include <vector>

namespace engine {
struct FieldType;
template <class T>
const FieldType& FieldTypeOf();
template <class T>
const FieldType& RangedFieldTypeOf();  // FieldTypeOf, for types whose numbers a Range bounds
}  // namespace engine

namespace engine {

namespace Field {
enum Flags : unsigned {
  None = 0,
  NonEmpty = 1,  // a list that scene data must fill
  Required = 2,  // a reference that scene data must set
};
}

// The numbers content may give a field: every number in it (each part of
// a vector or colour, each item of a list) must lie within [min, max].
// Content is refused otherwise, naming the range, so that sizes, counts and
// durations that drive allocations, loops and library calls stay sane.
struct Range {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool Contains(double v) const { return v >= min && v <= max; }
  bool bounded() const {
    return min > -std::numeric_limits<double>::infinity() || max < std::numeric_limits<double>::infinity();
  }
};

struct FieldRef {
  const char* name;
  const FieldType* type;
  void* value;
  unsigned flags = Field::None;
  Range range{};
};

class Fields {
 public:
  virtual ~Fields() = default;
  template <class T>
  Fields& operator()(const char* name, T& value, unsigned flags = Field::None) {
    Visit({name, &FieldTypeOf<T>(), &value, flags});
    return *this;
  }
  template <class T>
  Fields& operator()(const char* name, T& value, Range range, unsigned flags = Field::None) {
    Visit({name, &RangedFieldTypeOf<T>(), &value, flags, range});
    return *this;
  }

 protected:
  virtual void Visit(const FieldRef& field) = 0;
};

// Collects the described fields of something into a list.
class FieldList final : public Fields {
 public:
  template <class Described>
  static FieldList Of(Described& target) {
    FieldList list;
    target.Describe(list);
    return list;
  }
  const std::vector<FieldRef>& fields() const { return fields_; }
  const FieldRef* Find(const std::string& name) const {
    for (auto& f : fields_)
      if (name == f.name) return &f;
    return nullptr;
  }

 protected:
  void Visit(const FieldRef& field) override { fields_.push_back(field); }

 private:
  std::vector<FieldRef> fields_;
};

}  // namespace engine
