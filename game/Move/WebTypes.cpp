/*
 * Pairs component classes with the strings that identify them in the type registry; here each
 * string equals its class name.
 */
#include "game/Move/WebTypes.h"

#include "engine/content/Reflection.h"
#include "game/Inputs/InputPanel.h"
#include "game/Lines/Drawer.h"
#include "game/Lines/RopeEnd.h"
#include "game/Lines/SimpleRope.h"
#include "game/Move/ConnectJoint.h"
#include "game/Move/JointConnectDetector.h"
#include "game/Move/LimbConnection.h"
#include "game/Move/LimbConnectionController.h"
#include "game/Move/WebShooterOneTap.h"

namespace game {

void RegisterWebTypes(engine::TypeRegistry& r) {
    // Content refers to the string, so renaming a class must leave its string as it is.
    r.AddComponent<InputPanel>("InputPanel");
    r.AddComponent<Drawer>("Drawer");
    r.AddComponent<RopeEnd>("RopeEnd");
    r.AddComponent<SimpleRope>("SimpleRope");
    r.AddComponent<LimbConnection>("LimbConnection");
    r.AddComponent<LimbConnectionController>("LimbConnectionController");
    r.AddComponent<JointConnectDetector>("JointConnectDetector");
    r.AddComponent<ConnectJoint>("ConnectJoint");
    // The WebShooter base is left out: its constructor is protected, so only a concrete shooter
    // can be created.
    r.AddComponent<WebShooterOneTap>("WebShooterOneTap");
}

}  // namespace game
