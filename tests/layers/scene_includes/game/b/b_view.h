#pragma once
// Declares the other library's scene ahead instead of including it.
namespace a {
class AScene;
}
