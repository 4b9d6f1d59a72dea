// trio_prism.h: the solid two-coloured trio prism (three triangular prisms around an
// open middle), drawn untextured by the particle tunnel.
#pragma once

constexpr int trioPrismVertexCount = 60;
extern float trioPrismVertices[trioPrismVertexCount * 3]; // x, y, z, tightly packed
extern float trioPrismColors[trioPrismVertexCount * 3];   // red, green, blue per vertex

// Builds the prism between z = depth (front) and z = 0; faces in colour A, walls in B.
void buildTrioPrism(float size, float depth, float redA, float greenA, float blueA, float redB, float greenB,
                    float blueB);
