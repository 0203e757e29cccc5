// Field reflection (the visitor; include engine/content/Fields.h to use it). A component or record lists its editor
// fields once, in declared order:
//
//   void Describe(Fields& f) override {
//     f("speed", speed);
//     f("patrolPoints", patrolPoints, Field::NonEmpty);
//   }
//
// The same list serves scene loading, Instantiate's copy, the record
// serializer, `--check` and the scenario runner.
#pragma once

#include <string>
#include <vector>

namespace engine {
struct FieldType;
template <class T>
const FieldType& FieldTypeOf();
}  // namespace engine

namespace engine {

namespace Field {
enum Flags : unsigned {
  None = 0,
  NonEmpty = 1,  // a list that scene data must fill
  Required = 2,  // a reference that scene data must set
};
}

struct FieldRef {
  const char* name;
  const FieldType* type;
  void* value;
  unsigned flags = Field::None;
};

class Fields {
 public:
  virtual ~Fields() = default;
  template <class T>
  Fields& operator()(const char* name, T& value, unsigned flags = Field::None) {
    Visit({name, &FieldTypeOf<T>(), &value, flags});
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
