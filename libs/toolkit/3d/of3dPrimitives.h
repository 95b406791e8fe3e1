#pragma once

/// @file
/// Solids drawn in one call: box, sphere, cone, cylinder, plane, icosphere, torus.
///
/// Each is centred on the origin of the current transform (or the point given), filled or as
/// a wireframe by ofFill / ofNoFill, in the current colour, with normals (shaded when lighting
/// is on) and texture coordinates (textured when a texture is bound). The mesh behind a
/// solid is built once per shape and resolution, at unit size, and kept in GPU buffers; the
/// size is a scale of the transform. Back faces are drawn unless the sketch turns culling on.
/// A size that is not finite or not above 0 logs one OF_ERROR line and draws nothing.

/// A cube of side @p size.
void ofBox(float size);
/// A cube of side @p size centred on (@p x, @p y, @p z).
void ofBox(float x, float y, float z, float size);
/// A box @p width (x) by @p height (y) by @p depth (z).
void ofBox(float width, float height, float depth);
/// A sphere of @p radius, of ofSetSphereResolution's bands.
void ofSphere(float radius);
/// A sphere of @p radius centred on (@p x, @p y, @p z).
void ofSphere(float x, float y, float z, float radius);
/// Sets the bands from pole to pole of the next spheres (2 to 1024; 20 at first; twice as
/// many around). Outside that range: one error, unchanged.
void ofSetSphereResolution(int resolution);
/// The sphere resolution in force.
int ofGetSphereResolution();
/// A cone of base @p radius, @p height along y, tip up (+y), with its base disc.
void ofCone(float radius, float height);
/// A cylinder of @p radius and @p height along y, with its end discs.
void ofCylinder(float radius, float height);
/// A rectangle @p width by @p height in the x-y plane, facing +z.
void ofPlane(float width, float height);
/// An icosphere of @p radius, its icosahedron split @p iterations times (0 to 7).
void ofIcoSphere(float radius, int iterations = 2);
/// A torus in the x-y plane: @p radius to the middle of the tube, @p tubeRadius of the tube
/// (below @p radius). Its mesh depends on the ratio of the two, so the last 16 ratios drawn
/// are kept.
void ofTorus(float radius, float tubeRadius);
