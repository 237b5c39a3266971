#pragma once
// The object model of tag commands: an intrusive reference-counted base, the
// parsed tag a command is made for, commands that run their body once, and
// the factories the command registry creates them with. Main thread only:
// reference counts are plain ints.
#include <boost/exception/exception.hpp>
#include <boost/intrusive_ptr.hpp>
#include <boost/shared_ptr.hpp>
#include <exception>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace story {

// Intrusive reference-counted base of commands and factories; 0 references
// after construction, deleted when the last reference goes.
class refobject {
public:
  refobject() = default;
  refobject(const refobject&) = delete;
  refobject& operator=(const refobject&) = delete;
  virtual ~refobject() = default;

  int AddRef() { return ++references_; }
  int Release();

private:
  int references_ = 0;
};

inline void intrusive_ptr_add_ref(refobject* object) { object->AddRef(); }
inline void intrusive_ptr_release(refobject* object) { object->Release(); }

// The base of the exceptions a command body may raise.
class exceptionex : public boost::exception, public std::exception {
public:
  exceptionex() = default;
  exceptionex(const exceptionex&) = default;
  const char* what() const noexcept override { return "exceptionex"; }
};

// A script error with its message (CP932): tag syntax errors and commands
// that failed. Callers turn it into the fixed parse-error box.
class ScriptError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

}  // namespace story

namespace tesk {

class script_exception : public story::exceptionex {};

// One parsed tag: a start tag with its attributes, or a text run (empty name,
// the single attribute "text"). Attribute names and values are CP932 bytes.
struct STagScope {
  std::string name;
  std::map<std::string, std::string> attributes;  // the first of two equal names wins
  bool closed = false;                             // its end tag was read; text runs are made closed
  std::vector<boost::shared_ptr<STagScope>> children;
};

// The base of every command: the tag it was made for.
class SCommandBs : public story::refobject {
public:
  void SetTag(const boost::shared_ptr<STagScope>& tag) { tag_ = tag; }
  const boost::shared_ptr<STagScope>& GetTag() const { return tag_; }

  // Runs the command once; an exceptionex from its body becomes a ScriptError
  // naming the tag. The result is the body's: true when the command blocks
  // its line.
  virtual bool Invoke();
  virtual bool IsDone() const = 0;
  // No command has a result object: `result` is emptied.
  virtual void GetResult(boost::intrusive_ptr<story::refobject>& result) const { result.reset(); }
  virtual bool ExecuteOnce() = 0;

private:
  boost::shared_ptr<STagScope> tag_;
};

// A command whose body runs at most once; later calls return false.
class SCommand : public SCommandBs {
public:
  bool IsDone() const override { return done_; }
  bool ExecuteOnce() override;

protected:
  virtual bool Execute() = 0;

private:
  bool done_ = false;
};

class SComFactory : public story::refobject {
public:
  virtual boost::intrusive_ptr<SCommandBs> Create() = 0;
};

// The factory of one command class.
template <class Command>
class SComFactoryT : public SComFactory {
public:
  boost::intrusive_ptr<SCommandBs> Create() override { return boost::intrusive_ptr<SCommandBs>(new Command); }
};

}  // namespace tesk
