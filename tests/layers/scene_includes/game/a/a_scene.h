#pragma once
// The scene of library a.
namespace a {
class AScene {
};
}  // namespace a
