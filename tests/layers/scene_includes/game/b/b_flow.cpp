// Names the other library's scene by its namespace.
void Use() { a::AScene* scene = nullptr; (void)scene; }
