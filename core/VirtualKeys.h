#pragma once
// The virtual-key codes the application tests for by name.

const int VK_RETURN = 13;
const int VK_MENU = 18;
const int VK_ESCAPE = 27;
