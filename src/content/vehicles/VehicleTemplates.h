#pragma once
// The templates the vehicle settings and ground table name: the skid-mark builder, the
// chassis joint, the lamps' light projector and the tyres' surface particles.
namespace kb::content {

// Registers them (once per process; calling again changes nothing).
void RegisterVehicleTemplates();

}  // namespace kb::content
