// The flow makes the AScene through RecreateAScene; words and longer names are no reference.
void RecreateAScene();
namespace b { class ASceneLayout; }
